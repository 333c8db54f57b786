/*
 * Wires one level together and reacts to what its game-play mode reports. start creates the
 * session, and build creates the mode, attaches the handlers and only then sets the mode going.
 * From there control comes back through the mode's events, which open the HUD, fill its counters,
 * show points and put up a result screen. Those screens hold the session as their LevelExits, so
 * the player's choice returns here as a retry or a trip home. level_, run_ and mode_ are the state
 * the handlers share.
 */
#include "session/LevelSession.h"

#include <algorithm>
#include <string>
#include <utility>

#include "achievements/AchievementManager.h"
#include "assist/HintResolver.h"
#include "assist/ReshuffleResolver.h"
#include "assist/ResolverDataHolder.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "gameplay/Objective.h"
#include "levels/LevelManager.h"
#include "levels/LifeCounter.h"
#include "levels/ObjectivesPanel.h"
#include "levels/PlayerPrefsManager.h"
#include "session/CurrentRun.h"
#include "ui/BoardTypeBox.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"
#include "ui/ScorePopup.h"
#include "ui/UIHandler.h"

// Takes the start by value, since build moves the composition out of it. The reference comes back
// only after build has run, so the caller gets a level already under way.
engine::Ref<LevelSession> LevelSession::start(engine::World& world, Start start) {
    if (!start.objective) {
        // A game-play mode without an objective could never end; nothing is created.
        engine::logError("level session: level " + std::to_string(start.level.number) +
                         " has no objective; nothing was started");
        return {};
    }
    // A pause left over from an earlier level must not hold this level's clock.
    if (auto* clock = start.run.clock.get(); clock != nullptr && start.freeTheClock) {
        clock->canCount = true;
    }
    auto& session = world.createObject("LevelSession")->addComponent<LevelSession>();
    session.build(start);
    return session.ref<LevelSession>();
}

// The services are looked up here, at launch, while direct callers of start pass their own. The
// answer is false when start returned an absent reference, as it does without an objective.
bool LevelSession::startFromLauncher(const LevelToPlay& level, std::shared_ptr<Objective> objective,
                                     GearCompositionSource composition, bool freeTheClock) {
    Start start{level, std::move(objective), std::move(composition), currentRun(), true, freeTheClock};
    return static_cast<bool>(LevelSession::start(engine::Engine::current().world(), std::move(start)));
}

void LevelSession::build(Start& start) {
    // Copied before anything is wired, because the handlers below read level_ and run_, never the
    // Start.
    level_ = start.level;
    run_ = start.run;
    auto& mode = world().createObject("IGamePlayMode")->addComponent<ObjectiveGamePlayMode>();
    mode_ = mode.ref<ObjectiveGamePlayMode>();

    if (start.withResolvers) {
        // The move finder and the hint resolver subscribe before the first board's gears are announced, and
        // the hint resolver before the reshuffle resolver, so that it is reset first after every move.
        auto holder = std::make_shared<ResolverDataHolder>(mode_);
        holder->setGameplayMode(mode_);
        auto hintResolver = HintResolver::create(holder, mode_);
        auto reshuffleResolver = ReshuffleResolver::create(holder, mode_);
        mode.setHintResolver(hintResolver);
        mode.setReshuffleResolver(reshuffleResolver);
    }

    mode.setGearCompositionSource(std::move(start.composition));
    mode.setSecondsClock(run_.clock);
    mode.setLevelMode(level_.mode);
    mode.setLevelType(level_.type);
    // Passed as a function, so the stored preference is read whenever the mode asks and not fixed
    // at the level's start.
    mode.setHintsWanted([] { return PlayerPrefsManager::hint() == 1; });
    // All handlers are attached before setObjective and initGamePlay, so an event raised by either
    // already finds its listener.
    mode.onLevelOpened.add(this, &LevelSession::openLevel);
    mode.onSetUp.add(this, &LevelSession::setUp);
    mode.onObjectiveTested.add(this, &LevelSession::objectiveTested);
    mode.onPointsScored.add(this, &LevelSession::pointsScored);
    mode.onLevelEnded.add(this, &LevelSession::levelEnded);
    mode.onClosing.add(this, &LevelSession::closing);

    mode.setObjective(start.objective, level_.control);
    mode.initGamePlay();
}

void LevelSession::openLevel() {
    auto* mode = mode_.get();
    if (mode == nullptr) {
        return;
    }
    auto& resources = engine::Engine::current().resources();
    // The heads-up display is optional here, so that a level also runs without one (headless tests).
    if (resources.hasTemplate("GamePlayUI")) {
        hudObject_ = resources.instantiate("GamePlayUI");
        // The object and the handler are kept apart: the handler may sit on a child, while closing
        // has to destroy the whole display.
        if (hudObject_) {
            hud_ = hudObject_->getComponentInChildren<UIHandler>(true);
        }
    }
    auto* hud = hud_.get();
    if (hud != nullptr) {
        hud->setObjectiveGamePlayMode(*mode);
        hud->showLevelNumber(level_.number);
        hud->setSecondsClock(run_.clock);
        // The HUD gets the same ways out as the result screens, so leaving in mid-level also goes
        // through this session.
        hud->setExits(ref<LevelExits>());
    }
    if (resources.hasTemplate("Robo")) {
        robo_ = resources.instantiate("Robo");
        if (robo_) {
            robo_->setName("Robot-Stomach");
        }
    }

    // Dereferenced without a test: start turns away a level without an objective, and build gives
    // it to the mode.
    const auto& objective = *mode->getObjective();
    auto* panel = hud ? hud->objectivesPanel.get() : nullptr;
    // An objective level shows its goals in the panel and hides the score target. Returning here
    // also skips the board-type notice, which belongs to the other modes.
    if (level_.mode == LevelMode::OBJECTIVE_MODE) {
        if (panel) {
            panel->object().setActive(true);
            panel->setObjective(objective, level_.number);
        }
        if (hud && hud->targetContainer) {
            hud->targetContainer->setActive(false);
        }
        return;
    }
    if (panel) {
        panel->object().setActive(false);
    }
    if (hud) {
        hud->setTargetText(objective.getScoreToReach());
    }
    if (resources.hasTemplate("BoardType")) {
        auto notice = resources.instantiate("BoardType");
        if (auto box = notice ? notice->getComponent<BoardTypeBox>() : engine::Ref<BoardTypeBox>()) {
            box->setLevelNumber(level_.number);
            box->setMode(*mode);
        }
    }
}

void LevelSession::setUp() {
    auto* mode = mode_.get();
    auto* hud = hud_.get();
    if (mode == nullptr || hud == nullptr) {
        return;
    }
    const auto& objective = *mode->getObjective();
    // The two limits are tested separately, so a level with both shows both counters and one with
    // neither shows none. The numbers come from the mode's current values, not from the
    // objective's limits.
    if (objective.getMovesToComplete() != Objective::kNoLimit) {
        hud->enableMovesUI();
        hud->setMoves(mode->getCurrentMoves());
    }
    if (objective.getTimeToComplete() != Objective::kNoLimit) {
        hud->enableTimerUI();
        hud->setTime(mode->getCurrentTimer());
    }
}

void LevelSession::objectiveTested(const Objective& objective) {
    if (auto* hud = hud_.get()) {
        if (auto* panel = hud->objectivesPanel.get()) {
            panel->updateObjects(objective);
        }
    }
}

void LevelSession::pointsScored(engine::Vec3 at, int points) {
    ScorePopup::show(world(), at, points);
}

void LevelSession::levelEnded(ObjectiveGamePlayMode::LevelOutcome outcome) {
    auto* mode = mode_.get();
    if (mode == nullptr) {
        return;
    }
    // Every outcome other than COMPLETED counts as a failure, so a new outcome would cost a life
    // unless it gets its own branch.
    if (outcome == ObjectiveGamePlayMode::LevelOutcome::COMPLETED) {
        showCompleted(*mode);
    } else {
        showFailed(*mode);
    }
}

template <class Screen>
engine::Ref<Screen> LevelSession::openScreen(const char* templateName, const char* screenName) {
    auto& resources = engine::Engine::current().resources();
    // A missing template is accepted silently, so a level can end without screens; only a template
    // lacking its handler is logged. Callers must test the result.
    if (!resources.hasTemplate(templateName)) {
        return {};
    }
    auto screen = resources.instantiate(templateName);
    auto handler = screen ? screen->getComponent<Screen>() : engine::Ref<Screen>();
    if (!handler) {
        engine::logError(std::string("the \"") + templateName + "\" template has no " + screenName);
        return {};
    }
    // Exits and services are set before the screen is returned, so they are in place when the
    // caller calls show.
    handler->setExits(ref<LevelExits>());
    handler->setServices(run_);
    return handler;
}

void LevelSession::showCompleted(ObjectiveGamePlayMode& mode) {
    if (auto screen = openScreen<GameCompletedUIHandler>("GameCompletedUI", "GameCompletedUIHandler")) {
        screen->show(mode.getFinalScore(), level_.number, level_.mode);
        // The first argument is the score without the end bonus: a final score of 1200 with a
        // bonus of 200 passes 1000 and, last, 200.
        screen->showBonus(mode.getFinalScore() - mode.getEndBonus(), mode.getCurrentMoves(),
                          mode.getCurrentTimer(), mode.getEndBonus());
    }
    // Outside the screen's block, so achievements are checked even when no completed screen could
    // be opened.
    checkForAchievement(mode);
}

// Only the display depends on the screen; the life is taken whether or not one opened.
void LevelSession::showFailed(ObjectiveGamePlayMode& mode) {
    if (auto screen = openScreen<GameOverUIHandler>("GameOverUI", "GameOverUIHandler")) {
        screen->show(level_.number);
        // A target level tells how close the player came; an objective level's goal is not a score.
        const auto& objective = mode.getObjective();
        const bool target = level_.mode == LevelMode::TARGET_MODE && objective;
        // A negative score is shown as 0, so -30 reads 0. A target of 0 is passed when there is no
        // score to reach.
        screen->showScore(std::max(0, mode.getCurrentScore()), target ? objective->getScoreToReach() : 0);
    }
    // A failed level costs exactly one life, taken once its screen is up.
    if (auto* lives = run_.lives.get()) {
        lives->setLives(lives->lives() - 1);
    }
}

void LevelSession::checkForAchievement(const ObjectiveGamePlayMode& mode) {
    auto* achievements = run_.achievements.get();
    const auto& objective = mode.getObjective();
    if (achievements == nullptr || !objective) {
        return;
    }
    // What counts is the amount used: a limit of 20 moves with 6 left reports 14. Moves take
    // precedence, so a level with both limits is checked for moves alone, and one with neither
    // reports nothing.
    if (objective->getMovesToComplete() != Objective::kNoLimit) {
        achievements->checkForMovesAchievement(objective->getMovesToComplete() - mode.getCurrentMoves());
    } else if (objective->getTimeToComplete() != Objective::kNoLimit) {
        achievements->checkForTimerAchievement(objective->getTimeToComplete() - mode.getCurrentTimer());
    }
}

// Removes the robot and the HUD, either of which may never have been made. The session's own
// object stays, because the result screens still call its exits.
void LevelSession::closing() {
    if (robo_) {
        robo_->destroy();
    }
    if (hudObject_) {
        hudObject_->destroy();
    }
}

bool LevelSession::retryLevel() {
    LevelExit::forgetLevel();
    // The same level again, read afresh, with the same control style; this session ends with its level.
    const bool started = LevelManager::loadLevel(level_.number, level_.control);
    // The session goes only when the new level has started; after a failed load it stays, so its
    // screen can still ask for another way out.
    if (started) {
        object().destroy();
    }
    return started;
}

void LevelSession::goHome() {
    LevelExit::toHome();
}

// The level is not started here: its number travels home in the request.
void LevelSession::openLevelFromMap(int levelNumber) {
    LevelExit::toHome(HomeRequest::level(levelNumber));
}

void LevelSession::openMathQuiz() {
    LevelExit::toHome(HomeRequest::mathQuiz());
}
