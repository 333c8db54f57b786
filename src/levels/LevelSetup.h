#pragma once

#include <memory>
#include <string>

#include "board/LevelMode.h"
#include "gameplay/Objective.h"
#include "levels/LevelData.h"

// Reads levels from the level file and keeps the last one read until told to forget it. The cached level is
// the one in play: its objective and composition are counted down, so a level is read afresh before each
// play.
class LevelSetup {
public:
    static LevelSetup& getInstance();

    // The cached level, whatever the number; otherwise the level read from "levelConfig" (absent if missing
    // or broken).
    std::shared_ptr<LevelData> getLevelData(int levelNumber);
    // The objective of getLevelData(levelNumber); absent when there is no such level.
    std::shared_ptr<Objective> getObjective(int levelNumber);
    // Forgets the cached level; nothing is read until it is asked for again.
    void reload() { _levelData.reset(); }

    // The file keyed by level number; sets the current level's mode and number. Absent when the file lacks
    // the level (silently) or the level is broken (with one line in the log).
    std::shared_ptr<LevelData> loadLevel(int levelNumber, const std::string& filePath);
    // The file sectioned by mode ("objectiveMode", "targetMode"); the mode comes from the caller and the
    // current-level state is left alone.
    std::shared_ptr<LevelData> loadLevel(int levelNumber, LevelMode mode, const std::string& filePath);

    static constexpr const char* kLevelFile = "levelConfig";

private:
    LevelSetup() = default;

    std::shared_ptr<LevelData> _levelData;
};
