#include "app/OpenTargets.h"

#include <charconv>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/InterstitialAd.h"
#include "app/DeferredAction.h"
#include "app/GearCards.h"
#include "app/LevelStart.h"
#include "app/MathTemplates.h"
#include "app/TileDemoScenes.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/Objective.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelMap.h"
#include "ui/BoardTypeBox.h"
#include "ui/MegaGearBox.h"
#include "ui/UIHandler.h"

namespace app {

namespace {

constexpr std::string_view kLevelPrefix = "level=";
// The level that the in-level screens are shown over.
constexpr int kShowcaseLevel = 1;
// Past the board-type notice and the first scan of the board that follows it, at the start of a level.
constexpr double kSettleSeconds = 3.5;

// Presses a button of the home screen's main panel, as the player would.
void pressMainPanelButton(engine::Engine& engine, std::string_view name) {
    auto map = engine.world().findComponent<LevelMap>(true);
    auto* panel = map ? map->mainPanel.get() : nullptr;
    auto button = panel ? panel->findChild(name) : engine::Ref<engine::SceneObject>();
    auto* widget = button ? button->getComponent<engine::Button>().get() : nullptr;
    if (widget == nullptr) {
        engine::logError("--open: the main panel has no \"" + std::string(name) + "\" button");
        return;
    }
    widget->click();
}

engine::Ref<ObjectiveGamePlayMode> levelInPlay(engine::Engine& engine) {
    return engine.world().findComponent<ObjectiveGamePlayMode>();
}

// Starts the showcase level, then runs the action once the level and its display have started and `ready`
// holds.
void overLevel(engine::Engine& engine, const char* what, std::function<bool()> ready,
               std::function<void(ObjectiveGamePlayMode&)> action) {
    if (!startLevel(engine, kShowcaseLevel, std::nullopt, LifeRule::Showcase)) {
        return;
    }
    DeferredAction::schedule(engine.world(), std::string("Open ") + what, std::move(ready),
                             [&engine, action = std::move(action)] {
                                 if (auto mode = levelInPlay(engine)) {
                                     action(*mode);
                                 }
                             });
}

void openMap(engine::Engine& engine) {
    pressMainPanelButton(engine, "Play");
}

void openPause(engine::Engine& engine) {
    overLevel(engine, "pause", {}, [&engine](ObjectiveGamePlayMode&) {
        if (auto hud = engine.world().findComponent<UIHandler>()) {
            hud->openPause();
        }
    });
}

// The level ends the way a won or lost level does: its result screen, then the level removes itself. The
// result is recorded like any other (a win stores its stars and unlocks the next level, a loss costs a life).
void openCompleted(engine::Engine& engine) {
    overLevel(engine, "completed", {}, [](ObjectiveGamePlayMode& mode) {
        const auto& objective = mode.getObjective();
        mode.loadGameCompletedUI(objective ? objective->getScoreToReach() : 0);
        mode.object().destroy();
    });
}

void openFailed(engine::Engine& engine) {
    overLevel(engine, "failed", {}, [](ObjectiveGamePlayMode& mode) {
        mode.loadGameOverUI();
        mode.object().destroy();
    });
}

// The chooser as the mega gear button opens it, without spending a stored mega gear; it waits for the board
// to take picks, as the button does.
void openMegaGearChooser(engine::Engine& engine) {
    // The board-type notice holds the board for its first seconds and lets it go when it leaves; the chooser
    // opens after that, on a quiet board.
    const double opensAt = engine.time().time() + kSettleSeconds;
    overLevel(
        engine, "mega gear chooser",
        [&engine, opensAt] {
            auto mode = levelInPlay(engine);
            return engine.time().time() >= opensAt && mode && mode->canClick && !mode->getIsAnimating() &&
                   !engine.world().findComponent<BoardTypeBox>();
        },
        [&engine](ObjectiveGamePlayMode& mode) {
            auto chooser = engine.resources().instantiate("MegaGearBox");
            if (auto box = chooser ? chooser->getComponent<MegaGearBox>() : engine::Ref<MegaGearBox>()) {
                box->setMode(mode);
            }
        });
}

// A special gear's card as a level button brings it: the solid gear's, before level 3 opens.
void openGearCard(engine::Engine& engine) {
    openMap(engine);
    if (auto map = engine.world().findComponent<LevelMap>(true)) {
        gear_cards::openLevelThroughCard(*map, 3);
    }
}

// The house advert as a result screen shows it, over the main panel, once its first advert has loaded.
void openAdvert(engine::Engine& engine) {
    auto loaded = [] {
        auto ads = AdsManager::getInstance();
        auto* manager = ads.get();
        return manager != nullptr && manager->currentInterstitial() &&
               manager->currentInterstitial()->isLoaded();
    };
    DeferredAction::schedule(engine.world(), "Open advert", loaded, [] {
        if (auto* manager = AdsManager::getInstance().get()) {
            manager->ShowInterstitial();
        }
    });
}

// Without a life the level map gives its own answer, as to a pick on the map: the math quiz when it is open
// today, else the "No Lives Left!" notice.
void openLevel(engine::Engine& engine, int level) {
    auto map = engine.world().findComponent<LevelMap>(true);
    if (map && LevelMap::livesLeft() < 1) {
        engine::logWarning("--open: no lives left to start level " + std::to_string(level));
        openMap(engine);
        map->openLevel(level);
        return;
    }
    startLevel(engine, level, std::nullopt);
}

std::optional<int> levelOf(std::string_view name) {
    if (!name.starts_with(kLevelPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(kLevelPrefix.size());
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !isPlayableLevel(level)) {
        return std::nullopt;
    }
    return level;
}

}  // namespace

std::vector<OpenTarget> openTargets() {
    return {
        {"main", "the main panel of the home screen (as without --open)", [](engine::Engine&) {}},
        {"map", "the level map", openMap},
        {"level=N", "level N (1 to 30) in play", [](engine::Engine& engine) { openLevel(engine, 1); }},
        {"pause", "the pause screen over level 1", openPause},
        {"completed", "the level completed screen of level 1 (recorded as a win)", openCompleted},
        {"failed", "the level failed screen of level 1 (costs a life)", openFailed},
        {"chooser", "the mega gear chooser over level 1", openMegaGearChooser},
        {"card", "the card of a special gear met for the first time (the solid gear's, before level 3)",
         openGearCard},
        {"advert", "the house advert card over the main panel, once it has loaded (about 6 s)", openAdvert},
        {"quiz", "the daily math quiz over the home scene", openMathQuiz},
        {"achievements", "the achievements screen",
         [](engine::Engine& engine) { pressMainPanelButton(engine, "Achievements"); }},
        {"help", "the help pages", [](engine::Engine& engine) { pressMainPanelButton(engine, "Help"); }},
        {"tiles", "the tile-swap demo board", openTileDemo},
    };
}

std::optional<OpenTarget> findOpenTarget(std::string_view name) {
    if (auto level = levelOf(name)) {
        return OpenTarget{std::string(name), "level " + std::to_string(*level) + " in play",
                          [number = *level](engine::Engine& engine) { openLevel(engine, number); }};
    }
    // The names the quiz had before the table grew.
    if (name == "math") {
        name = "quiz";
    }
    for (auto& target : openTargets()) {
        if (target.name == name && target.name != "level=N") {
            return target;
        }
    }
    return std::nullopt;
}

std::string openTargetNames() {
    std::string names;
    for (const auto& target : openTargets()) {
        names += (names.empty() ? "" : ", ") + target.name;
    }
    return names;
}

}  // namespace app
