#include "app/LevelStart.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/GearTemplates.h"
#include "app/HomeScene.h"
#include "assist/TimeCounter.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearData.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelMap.h"
#include "levels/LevelSetup.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "session/LevelSession.h"

namespace app {

namespace {

const char* name(LevelType type) {
    switch (type) {
        case LevelType::COLOR_MATCH:
            return "COLOR_MATCH";
        case LevelType::COLOR_AND_NUMBER_MATCH:
            return "COLOR_AND_NUMBER_MATCH";
        default:
            return "NUMBER_MATCH";
    }
}

const char* name(LevelMode mode) {
    return mode == LevelMode::OBJECTIVE_MODE ? "OBJECTIVE_MODE" : "TARGET_MODE";
}

// How the level stood at the end of a frame.
struct LevelState {
    int currentScore = 0;
    int moveScore = 0;
    int movesLeft = 0;
    int timeLeft = 0;
    bool canClick = false;
    ObjectiveGamePlayMode::LevelOutcome outcome = ObjectiveGamePlayMode::LevelOutcome::PLAYING;
    // Each cell's number, sprite and kind, row by row; empty where no gear stands. Kept as plain values:
    // it is read every frame and written out only once, in the summary.
    std::array<std::optional<std::array<int, 3>>, 64> board{};
};

nlohmann::json boardJson(const LevelState& state) {
    auto board = nlohmann::json::array();
    for (int row = 0; row < 8; ++row) {
        auto cells = nlohmann::json::array();
        for (int column = 0; column < 8; ++column) {
            const auto& cell = state.board[static_cast<std::size_t>(row * 8 + column)];
            if (cell) {
                cells.push_back({(*cell)[0], (*cell)[1], (*cell)[2]});
            } else {
                cells.push_back(nullptr);
            }
        }
        board.push_back(std::move(cells));
    }
    return board;
}

// Keeps the last state of the level in play. It reads at the end of every frame, before the frame's
// destructions, so the frame in which the level ends is still seen whole, board included.
class LevelWatcher : public engine::Component {
public:
    // Held until the level's end has been read: a level may end at the very end of a frame, after this
    // frame's reading, and is then read once more in the next frame.
    std::shared_ptr<ObjectiveGamePlayMode> mode;
    LevelState state;
    int levelNumber = 0;
    LevelType levelType = LevelType::NUMBER_MATCH;
    LevelMode levelMode = LevelMode::TARGET_MODE;

    void capture() {
        auto current = mode;
        if (!current) {
            return;
        }
        state.currentScore = current->getCurrentScore();
        state.moveScore = current->getMoveScore();
        state.movesLeft = current->getCurrentMoves();
        state.timeLeft = current->getCurrentTimer();
        state.canClick = current->canClick;
        state.outcome = current->getOutcome();
        auto* controller = current->boardController.get();
        if (current->isDestroyed() && controller == nullptr) {
            // The board has gone with the level: it stays as last seen.
            mode.reset();
            return;
        }
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                auto& cell = state.board[static_cast<std::size_t>(row * 8 + column)];
                const auto gear = controller ? controller->GetGear(row, column) : nullptr;
                if (gear) {
                    cell = std::array{gear->getNumber(), gear->getSpriteIndex(),
                                      static_cast<int>(gear->getGearType())};
                } else {
                    cell.reset();
                }
            }
        }
    }

protected:
    void onStart() override { startRoutine(watch()); }

private:
    engine::Routine watch() {
        for (;;) {
            co_await engine::wait::endOfFrame();
            capture();
        }
    }
};

}  // namespace

LevelType levelTypeOfLevel(int levelNumber) {
    if (levelNumber <= 10) {
        return LevelType::COLOR_MATCH;
    }
    return levelNumber <= 20 ? LevelType::NUMBER_MATCH : LevelType::COLOR_AND_NUMBER_MATCH;
}

bool isPlayableLevel(int levelNumber) {
    return levelNumber >= 1 && levelNumber <= 30;
}

bool startLevel(engine::Engine& engine, int levelNumber, std::optional<Control> control, LifeRule rule,
                std::string* why) {
    const auto refuse = [why](const std::string& reason) {
        engine::logError(reason);
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    if (!isPlayableLevel(levelNumber)) {
        return refuse("there is no level " + std::to_string(levelNumber) + "; levels go from 1 to 30");
    }
    // The level starts from the home scene, as every level does: its services, then the map's launch.
    if (engine.scenes().find(kHomeSceneIndex) == nullptr) {
        registerHomeScene(engine);
    }
    engine.scenes().loadNow(kHomeSceneIndex);
    auto map = engine.world().findComponent<LevelMap>(true);
    if (!map) {
        return refuse("the home scene has no level map to start level " + std::to_string(levelNumber) +
                      " from");
    }
    // The lives are read after the home scene's life counter has added what refilled while the game was
    // closed.
    if (rule == LifeRule::NeedsALife && LevelMap::livesLeft() < 1) {
        auto counter = LifeCounter::getInstance();
        return refuse("no lives left to start level " + std::to_string(levelNumber) +
                      (counter ? "; the next one comes in " + counter->showLifeTimeInMin() : std::string()));
    }
    LevelSetup::getInstance().reload();
    map->levelNoToPlay = levelNumber;
    map->gameControl = control ? *control : PlayerPrefsManager::control();
    if (!map->openGameLevel()) {
        return refuse("level " + std::to_string(levelNumber) + " cannot be read from the level file");
    }

    // The level the map's launch started, as its session plays it.
    auto session = engine.world().findComponent<LevelSession>();
    auto mode = session ? session->mode() : engine::Ref<ObjectiveGamePlayMode>();
    if (!mode) {
        return refuse("level " + std::to_string(levelNumber) + " did not start");
    }
    auto watcherObject = engine.world().createObject("LevelWatcher");
    auto& watcher = watcherObject->addComponent<LevelWatcher>();
    watcher.levelNumber = levelNumber;
    watcher.levelType = session->level().type;
    watcher.levelMode = session->level().mode;
    watcher.mode = std::dynamic_pointer_cast<ObjectiveGamePlayMode>(mode->shared_from_this());
    watcher.capture();
    return true;
}

std::string levelSummary(engine::Engine& engine) {
    auto watcher = engine.world().findComponent<LevelWatcher>(true);
    if (!watcher) {
        return "{}";
    }
    const LevelState& state = watcher->state;
    const char* result = "playing";
    if (state.outcome == ObjectiveGamePlayMode::LevelOutcome::COMPLETED) {
        result = "completed";
    } else if (state.outcome == ObjectiveGamePlayMode::LevelOutcome::FAILED) {
        result = "failed";
    }
    nlohmann::ordered_json line;
    line["level"] = watcher->levelNumber;
    line["mode"] = name(watcher->levelMode);
    line["levelType"] = name(watcher->levelType);
    line["score"] = state.currentScore + state.moveScore;
    line["currentScore"] = state.currentScore;
    line["moveScore"] = state.moveScore;
    line["movesLeft"] = state.movesLeft;
    line["timeLeft"] = state.timeLeft;
    line["canClick"] = state.canClick;
    line["result"] = result;
    auto lives = LifeCounter::getInstance();
    line["lives"] = lives ? lives->lives() : engine.prefs().getInt(PlayerPrefsManager::kLives);
    line["board"] = boardJson(state);
    return line.dump();
}

}  // namespace app
