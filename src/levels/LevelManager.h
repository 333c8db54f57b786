#pragma once

#include <functional>
#include <memory>

#include "board/Control.h"
#include "board/CurrentLevel.h"
#include "board/GearComposition.h"
#include "board/LevelMode.h"
#include "levels/HomeRequest.h"
#include "levels/LevelToPlay.h"

class Objective;

// The level launcher, and through CurrentLevel the state of the level being played (levelType, levelMode,
// levelNumber, gameControl). Never instantiated: the state lives for the whole run and survives scene loads.
class LevelManager : public CurrentLevel {
public:
    // What builds a level once the launcher has read it: the level session, which stands above the launcher.
    // The game's composition root hands it down once, at start; without one nothing can be launched. With
    // freeTheClock a pause left over from an earlier level stops holding the seconds clock.
    using LevelStarter = std::function<bool(const LevelToPlay& level, std::shared_ptr<Objective> objective,
                                            GearCompositionSource composition, bool freeTheClock)>;
    static inline LevelStarter starter;

    LevelManager() = delete;

    // The family of setters: each fixes the level type (and the level number or the mode) and launches.
    static bool loadColorLevel(Control _gameControl, LevelMode _levelMode);
    static bool loadColorLevel(Control _gameControl, int _levelNumber);
    static bool loadNumberLevel(Control _gameControl, LevelMode _levelMode);
    static bool loadNumberLevel(Control _gameControl, int _levelNumber);
    static bool loadNumberAndColorLevel(Control _gameControl, LevelMode _levelMode);
    static bool loadNumberAndColorLevel(Control _gameControl, int _levelNumber);

    // Relaunches the current level with the current control style.
    static bool loadLevel();
    static bool loadLevel(int _levelNumber);
    // The launch. False, with a line in the log, when the level file has no such level.
    static bool loadLevel(int _levelNumber, Control _gameControl);
    // The same launch without the clock reset and the two log lines; the mode is not used.
    static bool loadLevel(int _levelNumber, LevelMode mode, Control _gameControl);

    // Replaces the current scene by the one with that build index (0 is the home scene with the level map);
    // the home scene may be asked to open something as it loads.
    static void reloadScene(int sceneId);
    static void reloadScene(int sceneId, HomeRequest request);

private:
    static bool launchTyped(LevelType type, Control control, LevelMode mode);
    static bool launchTyped(LevelType type, Control control, int number);
    static bool launch(int _levelNumber, Control _gameControl, bool logMode);
};
