#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "levels/HomeRequest.h"

// The ways out of a level that its result and pause screens offer, answered by the level session that opened
// them: it knows the level it plays and starts the next play itself.
class LevelExits : public engine::Component {
public:
    // False when the level could not be started again.
    virtual bool retryLevel() = 0;
    virtual void goHome() = 0;
    // Home, with the map asked to walk to this level and open it.
    virtual void openLevelFromMap(int levelNumber) = 0;
    // Home, with the math quiz opened there.
    virtual void openMathQuiz() = 0;
};

// What the screens do with their way out: ask the session that opened them, or, for a screen that stands
// without one (shown on its own), do the same with the launcher's current level. The level reader's cached
// level is the one that was just counted down, so every way out forgets it first and the next play reads the
// level afresh.
class LevelExit {
public:
    // The home scene, with the level map.
    static constexpr int kHomeScene = 0;

    LevelExit() = delete;

    static void forgetLevel();
    // Forgets the level and loads the home scene, with what it is to open; whatever is in play is dropped
    // with the scene.
    static void toHome(HomeRequest request = {});
    // Forgets the level and starts the launcher's current level again with the same control style; false
    // when it could not be started.
    static bool relaunch();

    static bool retry(const engine::Ref<LevelExits>& exits);
    static void home(const engine::Ref<LevelExits>& exits);
    static void levelFromMap(const engine::Ref<LevelExits>& exits, int levelNumber);
    static void mathQuiz(const engine::Ref<LevelExits>& exits);
};
