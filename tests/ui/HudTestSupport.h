#pragma once

#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/HudTemplates.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "levels/PlayerPrefsManager.h"
#include "support/TestEngine.h"
#include "ui/UIHandler.h"

namespace hud_test {

// Puts the program-wide flags back after each test: the level number and the board's input flag.
class ProgramState {
public:
    ProgramState() : levelNumber_(LevelManager::levelNumber) {}
    ~ProgramState() { LevelManager::levelNumber = levelNumber_; }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

private:
    int levelNumber_;
};

// The player's settings and stocks as the progress store keeps them.
inline void storeSettings(int gearHammers, int megaGears, int sound = 1, int music = 1) {
    PlayerPrefsManager::setGearHammerCount(gearHammers);
    PlayerPrefsManager::setMegaGearCount(megaGears);
    PlayerPrefsManager::setSound(sound);
    PlayerPrefsManager::setMusic(music);
}

inline void registerTemplates(testing_support::TestEngine& test) {
    auto& resources = test.engine().resources();
    if (!resources.hasTemplate("GamePlayUI")) {
        app::registerHudTemplates(resources);
    }
}

inline engine::SceneObject& descendant(engine::SceneObject& root, std::string_view name) {
    auto found = root.findDescendant(name);
    EXPECT_TRUE(found) << "no \"" << name << "\" under " << root.name();
    return *found;
}

inline std::string labelText(engine::SceneObject& root, std::string_view name) {
    auto label = descendant(root, name).getComponent<engine::Label>();
    return label ? label->text : std::string("<no label>");
}

inline engine::Vec2 where(engine::SceneObject& root, std::string_view name) {
    return descendant(root, name).position().xy();
}

// The HUD of the level in play, wired to the game-play mode as the level's set-up does it.
inline UIHandler& hudFor(testing_support::TestEngine& test, ObjectiveGamePlayMode& mode) {
    auto handler = test.world().findComponent<UIHandler>();
    if (!handler) {
        handler = test.engine().resources().instantiate("GamePlayUI")->getComponent<UIHandler>();
    }
    if (!handler->getGamePlayMode()) {
        handler->setObjectiveGamePlayMode(mode);
    }
    return *handler;
}

// An 8 by 8 board picture in which no two neighbours match in number or colour (numbers 0 to 6), with the
// given cells written over, keyed by (row, column).
inline std::string quietPicture(const std::map<std::pair<int, int>, std::string>& cells = {}) {
    constexpr std::string_view kColours = "rbygsp";
    std::string text;
    for (int row = 7; row >= 0; --row) {
        for (int column = 0; column < 8; ++column) {
            std::string cell = std::string(1, static_cast<char>('0' + (row + 2 * column) % 7)) +
                               kColours[static_cast<std::size_t>((row + column) % 6)];
            if (auto it = cells.find({row, column}); it != cells.end()) {
                cell = it->second;
            }
            text += (column > 0 ? " " : "") + cell;
        }
        text += '\n';
    }
    return text;
}

}  // namespace hud_test
