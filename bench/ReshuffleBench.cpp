// The move finder's search for a possible move against trying every swap of the board, on the same quiet
// boards in one run: the time of each, and whether they agree that a move exists. Two sets of boards per
// level type: boards drawn at random, which nearly always offer a move, and boards built to offer none, on
// which both searches have to look at everything before they can say that the board is to be reshuffled.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/GearTemplates.h"
#include "assist/ExhaustiveMoveSearch.h"
#include "assist/ReshuffleResolver.h"
#include "assist/ResolverDataHolder.h"
#include "board/Board.h"
#include "board/BoardController.h"
#include "board/ColorGear.h"
#include "board/Gear.h"
#include "board/LevelMode.h"
#include "board/NumberAndColorGear.h"
#include "board/NumberGear.h"
#include "boardmodel/LevelType.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/Objective.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"

namespace {

constexpr int kBoardSize = 8;
constexpr int kBoardsPerType = 200;
constexpr int kThreshold = 3;

// One quiet board with its own move finder and resolver.
struct Sample {
    std::shared_ptr<Board> board;
    std::shared_ptr<ResolverDataHolder> holder;
    std::shared_ptr<ReshuffleResolver> resolver;
    bool exhaustiveFindsMove = false;
};

// A headless level whose board controller is pointed at each sample's board in turn. Each benchmark makes
// its own and lets it go at its end, engine included: there is one engine at a time.
class Bench {
public:
    // The boards of all three level types are drawn, always in the same order from the same seed, so that
    // every benchmark of a level type sees the same boards, whichever benchmarks run.
    Bench() : savedType(LevelManager::levelType), savedMode(LevelManager::levelMode), engine(config()) {
        // The gear art, so that colours are told apart by their sprites.
        app::registerGearTemplates(engine.resources());
        LevelManager::levelMode = LevelMode::OBJECTIVE_MODE;
        LevelManager::levelType = LevelType::COLOR_MATCH;
        auto object = engine.world().createObject("IGamePlayMode");
        auto& component = object->addComponent<ObjectiveGamePlayMode>();
        mode = component.ref<ObjectiveGamePlayMode>();
        component.setObjective(std::make_shared<Objective>(), Control::TOUCH);
        component.initGamePlay();
        for (int type = 0; type < 3; ++type) {
            useLevelType(static_cast<LevelType>(type));
            for (int i = 0; i < kBoardsPerType; ++i) {
                byType[type].push_back(makeSample(static_cast<LevelType>(type)));
            }
        }
        for (int type = 0; type < 3; ++type) {
            useLevelType(static_cast<LevelType>(type));
            for (int i = 0; i < kBoardsPerType; ++i) {
                withoutMove[type].push_back(makeSampleWithoutMove(static_cast<LevelType>(type)));
            }
        }
    }

    ~Bench() {
        // The samples' resolvers and move finders let go of the level before the engine goes.
        for (auto& list : byType) {
            list.clear();
        }
        for (auto& list : withoutMove) {
            list.clear();
        }
        LevelManager::levelType = savedType;
        LevelManager::levelMode = savedMode;
    }

    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    std::vector<Sample>& samples(LevelType type, bool boardsWithoutMove) {
        useLevelType(type);
        return boardsWithoutMove ? withoutMove[static_cast<int>(type)] : byType[static_cast<int>(type)];
    }

    BoardController& controller() { return *mode->boardController; }

    // The level being played and the rules the board's gears answer by.
    void useLevelType(LevelType type) {
        LevelManager::levelType = type;
        controller().setLevelType(type);
    }

private:
    static engine::EngineConfig config() {
        engine::EngineConfig settings;
        settings.dataDir = std::filesystem::temp_directory_path() / "gearwork-bench";
        settings.seed = 20240611;
        return settings;
    }

    // Fills the board cell by cell, drawing again any gear that would complete a group.
    Sample makeSample(LevelType type) {
        Sample sample;
        sample.board = std::make_shared<Board>(kBoardSize);
        controller().setBoard(sample.board);
        for (int row = 0; row < kBoardSize; ++row) {
            for (int column = 0; column < kBoardSize; ++column) {
                for (int attempt = 0; attempt < 50; ++attempt) {
                    auto gear = makeGear(type, -1, nullptr);  // number and colour drawn
                    gear->setPosition({static_cast<float>(row), static_cast<float>(column)});
                    sample.board->setGear(row, column, gear);
                    Gear::GearList group;
                    gear->traverse(group);
                    if (static_cast<int>(group.size()) < kThreshold) {
                        break;
                    }
                }
            }
        }
        finish(sample);
        return sample;
    }

    // Five values, the gears of each at least three cells apart (value (row + 2 * column) mod 5): no gear
    // touches one of its own value, and no cell has two neighbours of one value, so no swap makes a group.
    // Which five values, and where the pattern starts, are drawn.
    Sample makeSampleWithoutMove(LevelType type) {
        Sample sample;
        sample.board = std::make_shared<Board>(kBoardSize);
        controller().setBoard(sample.board);
        auto& random = engine::Engine::current().random();
        std::vector<int> numbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::vector<int> colours{1, 2, 3, 4, 5, 6, 7, 8, 9};
        for (auto* values : {&numbers, &colours}) {
            for (std::size_t i = values->size() - 1; i > 0; --i) {
                std::swap((*values)[i],
                          (*values)[static_cast<std::size_t>(random.range(0, static_cast<int>(i) + 1))]);
            }
        }
        const int start = random.range(0, 5);
        for (int row = 0; row < kBoardSize; ++row) {
            for (int column = 0; column < kBoardSize; ++column) {
                const auto value = static_cast<std::size_t>((row + 2 * column + start) % 5);
                auto gear = makeGear(type, numbers[value], loadGearSprite(colours[value]));
                gear->setPosition({static_cast<float>(row), static_cast<float>(column)});
                sample.board->setGear(row, column, gear);
            }
        }
        finish(sample);
        return sample;
    }

    // A gear of the level type's ordinary kind; -1 and no sprite draw the number and the colour.
    std::shared_ptr<Gear> makeGear(LevelType type, int number, Gear::SpritePtr sprite) {
        auto owner = mode->boardController;
        switch (type) {
            case LevelType::COLOR_MATCH:
                return ColorGear::create(owner, number, std::move(sprite));
            case LevelType::NUMBER_MATCH:
                return NumberGear::create(owner, number, std::move(sprite));
            default:
                return NumberAndColorGear::create(owner, number, std::move(sprite));
        }
    }

    void finish(Sample& sample) {
        sample.holder = std::make_shared<ResolverDataHolder>(mode);
        for (const auto& gear : controller().getAllGears()) {
            sample.holder->addGear(gear);
        }
        sample.resolver = std::make_shared<ReshuffleResolver>(sample.holder, mode);
        sample.exhaustiveFindsMove = ExhaustiveMoveSearch::hasMove(*sample.board, kThreshold);
    }

    LevelType savedType;
    LevelMode savedMode;
    engine::Engine engine;
    engine::Ref<ObjectiveGamePlayMode> mode;
    std::vector<Sample> byType[3];
    std::vector<Sample> withoutMove[3];
};

// The same counters on both benchmarks: how often the two searches agree, and how they differ.
void countAgreement(benchmark::State& state, Bench& bench, std::vector<Sample>& samples) {
    int agree = 0;
    int indexFindsMove = 0;
    int exhaustiveFindsMove = 0;
    int indexMissesMove = 0;   // a needless reshuffle
    int indexInventsMove = 0;  // a board left without a move: must stay 0
    for (auto& sample : samples) {
        bench.controller().setBoard(sample.board);
        const bool indexMove = !sample.resolver->needsReshuffling();
        indexFindsMove += indexMove ? 1 : 0;
        exhaustiveFindsMove += sample.exhaustiveFindsMove ? 1 : 0;
        agree += indexMove == sample.exhaustiveFindsMove ? 1 : 0;
        indexMissesMove += !indexMove && sample.exhaustiveFindsMove ? 1 : 0;
        indexInventsMove += indexMove && !sample.exhaustiveFindsMove ? 1 : 0;
    }
    state.counters["boards"] = static_cast<double>(samples.size());
    state.counters["agree"] = agree;
    state.counters["indexFindsMove"] = indexFindsMove;
    state.counters["exhaustiveFindsMove"] = exhaustiveFindsMove;
    state.counters["indexMissesMove"] = indexMissesMove;
    state.counters["indexInventsMove"] = indexInventsMove;
}

// The mean time of one search on one board, as "perBoard".
void timePerBoard(benchmark::State& state, std::size_t boards) {
    state.counters["perBoard"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(boards),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

LevelType typeOf(const benchmark::State& state) {
    return static_cast<LevelType>(state.range(0));
}

bool boardsWithoutMove(const benchmark::State& state) {
    return state.range(1) != 0;
}

void BM_NeedsReshuffling(benchmark::State& state) {
    Bench bench;
    auto& samples = bench.samples(typeOf(state), boardsWithoutMove(state));
    // Looked up once: the loop times the search, not the lookup of the level's controller.
    BoardController& controller = bench.controller();
    for (auto _ : state) {
        for (auto& sample : samples) {
            controller.setBoard(sample.board);
            benchmark::DoNotOptimize(sample.resolver->needsReshuffling());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(samples.size()));
    timePerBoard(state, samples.size());
    countAgreement(state, bench, samples);
}

void BM_ExhaustiveSwapSearch(benchmark::State& state) {
    Bench bench;
    auto& samples = bench.samples(typeOf(state), boardsWithoutMove(state));
    for (auto _ : state) {
        for (auto& sample : samples) {
            benchmark::DoNotOptimize(ExhaustiveMoveSearch::hasMove(*sample.board, kThreshold));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(samples.size()));
    timePerBoard(state, samples.size());
    countAgreement(state, bench, samples);
}

// Arguments: the level type (0 number, 1 colour, 2 colour and number), and the boards (0 drawn at random,
// 1 without a move).
BENCHMARK(BM_NeedsReshuffling)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExhaustiveSwapSearch)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
