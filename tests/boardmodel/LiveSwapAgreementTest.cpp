// The board model against the game itself: on boards drawn at random for each level type, with special
// gears and cracked solid gears among them, every swap of two gears (in both orders of picks) and every mega
// gear is played on the live game-play mode and foreseen by the model. Whether the move stands, the gears
// that leave the board, the board after the fall and the cells left for new gears must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/BoardModelRead.h"
#include "board/Gear.h"
#include "boardmodel/MoveOutcome.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/BoardPicture.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::BoardPicture;
using testing_support::LevelFixture;
using testing_support::TestEngine;

namespace {

constexpr int kBoardsPerType = 3;

struct Palette {
    int numbers;
    int colours;
};

// Few values, so that groups, dual matches and runs of identical gears come up often.
Palette paletteOf(LevelType type) {
    switch (type) {
        case LevelType::NUMBER_MATCH:
            return {4, 2};
        case LevelType::COLOR_MATCH:
            return {2, 4};
        case LevelType::COLOR_AND_NUMBER_MATCH:
            return {2, 2};
    }
    return {4, 4};
}

std::string drawPicture(LevelType type, std::mt19937& random) {
    const Palette palette = paletteOf(type);
    constexpr std::string_view kKinds = "STNCFM";
    std::string text;
    for (int row = 7; row >= 0; --row) {
        for (int column = 0; column < 8; ++column) {
            text +=
                static_cast<char>('0' + static_cast<int>(random() % static_cast<unsigned>(palette.numbers)));
            text += testing_support::colourLetter(
                1 + static_cast<int>(random() % static_cast<unsigned>(palette.colours)));
            if (random() % 8 == 0) {
                text += kKinds[random() % kKinds.size()];
            }
            text += column < 7 ? " " : "\n";
        }
    }
    return text;
}

// One played move as seen from outside: the cells of the gears that left, and the board it left behind with
// the refilled cells empty.
struct Seen {
    bool stands = false;
    std::vector<int> left;
    BoardModel board;
    CellSet refilled;
};

// Mega gears take a colour drawn by the game; nothing matches them, so their colour is not compared.
BoardModel withoutMegaColours(BoardModel board) {
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        if (board.at(cell).kind == GearType::MEGA_GEAR) {
            board.at(cell).colour = 0;
        }
    }
    return board;
}

std::vector<int> sorted(std::vector<int> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

Seen foreseen(const MoveOutcome& outcome) {
    Seen seen;
    seen.stands = outcome.stands;
    for (const CellSet* cells : {&outcome.removed, &outcome.megaGearsMade}) {
        seen.left.insert(seen.left.end(), cells->begin(), cells->end());
    }
    seen.left = sorted(seen.left);
    MoveOutcome after = outcome;
    seen.refilled = move_rules::removeAndFall(after);
    seen.board = withoutMegaColours(after.board);
    return seen;
}

class LiveBoard {
public:
    LiveBoard(TestEngine& engine, LevelType type, std::string picture, std::vector<int> cracked)
        : fixture(engine, setupOf(type, picture)),
          picture_(std::move(picture)),
          cracked_(std::move(cracked)) {
        crack();
        ObjectiveGamePlayMode& mode = fixture.mode();
        mode.onRemovingGear.add(this, "left", [this](std::shared_ptr<Gear> gear) {
            left.push_back(BoardModel::cellOf(gear->getRow(), gear->getColumn()));
        });
        mode.onAddingGear.add(this, "added", [this](std::shared_ptr<Gear> gear) { added.push_back(gear); });
    }
    ~LiveBoard() {
        fixture.mode().onRemovingGear.remove(this, "left");
        fixture.mode().onAddingGear.remove(this, "added");
    }
    LiveBoard(const LiveBoard&) = delete;
    LiveBoard& operator=(const LiveBoard&) = delete;

    BoardModel model() { return readBoardModel(*board()); }

    // Picks the gear of `first` and then the one of `second` (the same cell twice fires a mega gear).
    Seen play(int first, int second) {
        left.clear();
        added.clear();
        ObjectiveGamePlayMode& mode = fixture.mode();
        const int movesBefore = mode.getCurrentMoves();
        BoardController& controller = fixture.controller();
        mode.onGearSelected(controller, gearAt(first));
        if (second != first) {
            mode.onGearSelected(controller, gearAt(second));
        }
        Seen seen;
        // A fired mega gear is not counted as a move.
        seen.stands = second == first ? !left.empty() : mode.getCurrentMoves() != movesBefore;
        seen.left = sorted(left);
        BoardModel after = model();
        for (const auto& gear : added) {
            const int cell = BoardModel::cellOf(gear->getRow(), gear->getColumn());
            if (gear->getGearType() != GearType::MEGA_GEAR &&
                board()->GetGear(gear->getRow(), gear->getColumn()) == gear) {
                seen.refilled.insert(cell);
                after.at(cell) = ModelGear{};
            }
        }
        seen.board = withoutMegaColours(after);
        return seen;
    }

private:
    static LevelFixture::Setup setupOf(LevelType type, const std::string& picture) {
        LevelFixture::Setup setup;
        setup.levelType = type;
        // Drag control, so that a swap the game refuses leaves nothing selected.
        setup.control = Control::DRAG;
        setup.targets = Objective::GearTargets{{GearType::COLOR_CHANGE_GEAR, 1000000}};
        setup.picture = picture;
        setup.withClock = false;
        return setup;
    }
    Board* board() { return fixture.controller().getBoard().get(); }
    std::shared_ptr<Gear> gearAt(int cell) {
        return board()->GetGear(BoardModel::rowOf(cell), BoardModel::columnOf(cell));
    }
    void crack() {
        for (int cell : cracked_) {
            gearAt(cell)->canGearBeDestoyed(false);
        }
    }

    LevelFixture fixture;
    std::string picture_;
    std::vector<int> cracked_;
    std::vector<int> left;
    std::vector<std::shared_ptr<Gear>> added;
};

std::string describe(int first, int second) {
    const auto cell = [](int at) {
        return "(" + std::to_string(BoardModel::rowOf(at)) + ", " + std::to_string(BoardModel::columnOf(at)) +
               ")";
    };
    return first == second ? "mega gear " + cell(first) : "swap of " + cell(first) + " then " + cell(second);
}

void expectSame(const Seen& model, const Seen& live, const std::string& what) {
    ASSERT_EQ(model.stands, live.stands) << what;
    EXPECT_EQ(model.left, live.left) << what;
    EXPECT_TRUE(model.board == live.board) << what;
    EXPECT_EQ(model.refilled.bits(), live.refilled.bits()) << what;
}

// The game's routines are never stepped here, so they pile up in the world until it goes: a fresh game every
// hundred refused moves keeps that pile (and the cost of tearing it down) small. A standing move changes the
// board, so each one is played in a game of its own; that is what costs, so of the standing moves of a board
// those that make a mega gear or meet a resisting gear are all played, and of the others an even spread.
constexpr int kRefusedPerGame = 100;
constexpr int kPlainStandingPerBoard = 40;

// A drawn board with some of its solid gears cracked.
struct Drawn {
    std::string picture;
    std::vector<int> cracked;
};

Drawn draw(LevelType type, std::mt19937& random) {
    Drawn drawn{drawPicture(type, random), {}};
    std::string error;
    const auto parsed = BoardPicture::parse(drawn.picture, error);
    EXPECT_TRUE(parsed) << error;
    for (int cell = 0; parsed && cell < BoardModel::kCells; ++cell) {
        if (parsed->at(BoardModel::rowOf(cell), BoardModel::columnOf(cell)).kind == GearType::SOLID_GEAR &&
            random() % 2 == 0) {
            drawn.cracked.push_back(cell);
        }
    }
    return drawn;
}

struct Move {
    int first = 0;
    int second = 0;
    MoveOutcome outcome;
};

// Every move of the board, as the model sees it: each swap in both orders of picks, and each mega gear.
std::vector<Move> everyMove(const BoardModel& board, LevelType type) {
    std::vector<Move> moves;
    for (int first = 0; first < BoardModel::kCells; ++first) {
        for (int second = 0; second < BoardModel::kCells; ++second) {
            const bool megaTap = board.at(first).kind == GearType::MEGA_GEAR;
            if (megaTap != (first == second)) {
                continue;  // a mega gear picked first fires at once
            }
            moves.push_back({first, second,
                             megaTap ? move_rules::fireMegaGear(board, first)
                                     : move_rules::trySwap(board, first, second, MatchRules{type})});
        }
    }
    return moves;
}

bool special(const MoveOutcome& outcome) {
    return !outcome.megaGearsMade.empty() || !outcome.resisting.empty();
}

class LiveSwapAgreementTest : public ::testing::TestWithParam<LevelType> {};

TEST_P(LiveSwapAgreementTest, EveryMoveDoesWhatTheModelForesees) {
    const LevelType type = GetParam();
    std::mt19937 random(17 + static_cast<unsigned>(type));
    int standing = 0;
    int withMegaGear = 0;
    int withResisting = 0;
    for (int board = 0; board < kBoardsPerType; ++board) {
        const Drawn drawn = draw(type, random);
        const auto seed = static_cast<std::uint64_t>(board + 1);
        std::optional<TestEngine> engine(std::in_place, seed);
        std::optional<LiveBoard> live(std::in_place, *engine, type, drawn.picture, drawn.cracked);
        const auto moves = everyMove(live->model(), type);
        const auto plain = std::count_if(moves.begin(), moves.end(), [](const Move& m) {
            return m.outcome.stands && !special(m.outcome);
        });
        const long stride = std::max<long>(1, plain / kPlainStandingPerBoard);
        int refusedInGame = 0;
        bool changed = false;  // a standing move was played on the game's board
        long plainSeen = 0;
        for (const Move& move : moves) {
            if (move.outcome.stands && !special(move.outcome) && plainSeen++ % stride != 0) {
                continue;
            }
            if (changed || refusedInGame == kRefusedPerGame) {
                live.reset();
                engine.emplace(seed);
                live.emplace(*engine, type, drawn.picture, drawn.cracked);
                refusedInGame = 0;
                changed = false;
            }
            const std::string what = describe(move.first, move.second) + " on\n" + drawn.picture;
            expectSame(foreseen(move.outcome), live->play(move.first, move.second), what);
            if (::testing::Test::HasFailure()) {
                return;
            }
            if (move.outcome.stands) {
                ++standing;
                withMegaGear += move.outcome.megaGearsMade.empty() ? 0 : 1;
                withResisting += move.outcome.resisting.empty() ? 0 : 1;
            }
            changed = move.outcome.stands;
            refusedInGame += move.outcome.stands ? 0 : 1;
        }
    }
    // The boards must have shown the cases worth comparing.
    EXPECT_GT(standing, 100);
    EXPECT_GT(withMegaGear, 0);
    EXPECT_GT(withResisting, 0);
}

INSTANTIATE_TEST_SUITE_P(LevelTypes, LiveSwapAgreementTest,
                         ::testing::Values(LevelType::NUMBER_MATCH, LevelType::COLOR_MATCH,
                                           LevelType::COLOR_AND_NUMBER_MATCH),
                         [](const auto& test) {
                             switch (test.param) {
                                 case LevelType::NUMBER_MATCH:
                                     return std::string("Number");
                                 case LevelType::COLOR_MATCH:
                                     return std::string("Colour");
                                 default:
                                     return std::string("ColourAndNumber");
                             }
                         });

}  // namespace
