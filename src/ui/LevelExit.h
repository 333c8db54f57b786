#pragma once

#include "engine/Ref.h"
#include "levels/HomeRequest.h"
#include "ui/LevelExits.h"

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
