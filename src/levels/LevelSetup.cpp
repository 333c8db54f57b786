/*
 * Loads one level from a resource file and holds it for later callers. Text goes from the
 * resources through LevelParser's two stages, and a failure on the way gives a null level, leaving
 * the held one in place. One loader takes the mode from the level and also sets LevelManager's
 * current mode and number; the other is given the mode and touches only the held level.
 */
#include "levels/LevelSetup.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "levels/LevelManager.h"
#include "levels/LevelParser.h"

using Json = nlohmann::ordered_json;

namespace {

void reportBroken(const std::string& filePath, const LevelProblem& problem) {
    engine::logError(filePath + ": " + problem.toText());
}

// The file's top-level object, or absent with one line in the log.
std::optional<Json> readFile(const std::string& filePath) {
    auto text = engine::Engine::current().resources().text(filePath);
    if (!text) {
        engine::logError(filePath + ": the level file cannot be read");
        return std::nullopt;
    }
    LevelProblem problem;
    auto file = LevelParser::parseFile(*text, problem);
    if (!file) {
        reportBroken(filePath, problem);
    }
    return file;
}

std::optional<LevelParser::Level> readLevel(const std::string& filePath, const Json& level, int levelNumber,
                                            std::optional<LevelMode> mode) {
    std::vector<LevelProblem> problems;
    auto read = LevelParser::readLevel(level, levelNumber, mode, problems);
    if (!read) {
        // One line is enough to find the level; the level-file check lists all of them.
        reportBroken(filePath, problems.front());
    }
    return read;
}

}  // namespace

LevelSetup& LevelSetup::getInstance() {
    static LevelSetup _instance;
    return _instance;
}

std::shared_ptr<LevelData> LevelSetup::getLevelData(int levelNumber) {
    // The number matters only while no level is held. After that the held level is returned
    // whatever number is passed, so moving to another level takes a call of loadLevel.
    if (!_levelData) {
        _levelData = loadLevel(levelNumber, kLevelFile);
    }
    return _levelData;
}

std::shared_ptr<Objective> LevelSetup::getObjective(int levelNumber) {
    auto level = getLevelData(levelNumber);
    return level ? level->getObjective() : nullptr;
}

std::shared_ptr<LevelData> LevelSetup::loadLevel(int levelNumber, const std::string& filePath) {
    auto file = readFile(filePath);
    if (!file) {
        return nullptr;
    }
    // Levels are keyed by their number as text, "7" for level 7. An absent one gives null without
    // a log line.
    auto entry = file->find(std::to_string(levelNumber));
    if (entry == file->end()) {
        return nullptr;
    }
    // A broken level changes nothing: neither the cache nor the current-level state.
    auto level = readLevel(filePath, *entry, levelNumber, std::nullopt);
    if (!level) {
        return nullptr;
    }
    _levelData = level->data;
    LevelManager::levelMode = level->mode;
    LevelManager::levelNumber = levelNumber;
    return _levelData;
}

std::shared_ptr<LevelData> LevelSetup::loadLevel(int levelNumber, LevelMode mode,
                                                 const std::string& filePath) {
    auto file = readFile(filePath);
    if (!file) {
        return nullptr;
    }
    const char* sectionName = mode == LevelMode::OBJECTIVE_MODE ? "objectiveMode" : "targetMode";
    auto section = file->find(sectionName);
    // The type is checked before the lookup by level number, which makes sense only on an object.
    // A missing section is not an error of this kind and is handled with a missing level below.
    if (section != file->end() && !section->is_object()) {
        reportBroken(filePath,
                     {0, sectionName, std::string("must be an object, not ") + section->type_name()});
        return nullptr;
    }
    if (section == file->end() || !section->contains(std::to_string(levelNumber))) {
        engine::logLine("File does not exist");
        return nullptr;
    }
    // at() would throw on an absent key; the contains() test above rules that out.
    auto level = readLevel(filePath, section->at(std::to_string(levelNumber)), levelNumber, mode);
    if (!level) {
        return nullptr;
    }
    _levelData = level->data;
    return _levelData;
}
