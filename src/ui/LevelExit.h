#pragma once

// The ways out of a level that the result and pause screens offer. The level reader's cached level is the one
// that was just counted down, so every way out forgets it first and the next play reads the level afresh.
class LevelExit {
public:
    // The home scene, with the level map.
    static constexpr int kHomeScene = 0;

    LevelExit() = delete;

    static void forgetLevel();
    // Forgets the level and loads the home scene; whatever is in play is dropped with the scene.
    static void toHome();
    // Forgets the level and starts the current level again with the same control style; false when it could
    // not be started.
    static bool relaunch();
};
