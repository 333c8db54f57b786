#pragma once

#include <memory>

#include "board/GearComposition.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelToPlay.h"
#include "ui/LevelExit.h"
#include "ui/RunServices.h"

namespace engine {
class World;
}
class Objective;
class UIHandler;

// One level from its start to the player's way out of its result screen: the composition root of a level. It
// creates the game-play mode with its move finder and resolvers, the HUD and the robot, the board-type notice
// and the result screens; it listens to the mode's events and does what a level's end keeps (the high score,
// stars and progress through the completed screen, the life a failed level costs, the achievements, the
// advert). The screens ask it for a retry, the way home or the next level.
class LevelSession : public LevelExits {
public:
    struct Start {
        LevelToPlay level;
        std::shared_ptr<Objective> objective;
        // Where the board's generator learns the level's special gears; without one it makes none.
        GearCompositionSource composition;
        RunServices run;
        // The move finder with the hint and reshuffle resolvers; a test of the rules alone goes without.
        bool withResolvers = true;
        // A pause left over from an earlier level stops holding the clock.
        bool freeTheClock = true;
    };

    // Starts a level: the scene object "LevelSession" with this session and "IGamePlayMode" with the mode,
    // set up and started. Absent, with a line in the log, without an objective.
    static engine::Ref<LevelSession> start(engine::World& world, Start start);
    // The launcher's way to start a level, for the composition root to hand down.
    static bool startFromLauncher(const LevelToPlay& level, std::shared_ptr<Objective> objective,
                                  GearCompositionSource composition, bool freeTheClock);

    const LevelToPlay& level() const { return level_; }
    // Absent once the level has ended and gone.
    engine::Ref<ObjectiveGamePlayMode> mode() const { return mode_; }
    engine::Ref<UIHandler> hud() const { return hud_; }

    // LevelExits
    bool retryLevel() override;
    void goHome() override;
    void openLevelFromMap(int levelNumber) override;
    void openMathQuiz() override;

private:
    void build(Start& start);
    void openLevel();
    void setUp();
    void objectiveTested(const Objective& objective);
    void pointsScored(engine::Vec3 at, int points);
    void levelEnded(ObjectiveGamePlayMode::LevelOutcome outcome);
    void closing();
    void showCompleted(ObjectiveGamePlayMode& mode);
    void showFailed(ObjectiveGamePlayMode& mode);
    // The moves or seconds achievements of a won level.
    void checkForAchievement(const ObjectiveGamePlayMode& mode);
    // Makes a screen from its template and hands it the session's ways out and services; absent, with a
    // line in the log, when the template is there without the screen.
    template <class Screen>
    engine::Ref<Screen> openScreen(const char* templateName, const char* screenName);

    LevelToPlay level_;
    RunServices run_;
    engine::Ref<ObjectiveGamePlayMode> mode_;
    engine::Ref<UIHandler> hud_;
    engine::Ref<engine::SceneObject> hudObject_;
    engine::Ref<engine::SceneObject> robo_;
};
