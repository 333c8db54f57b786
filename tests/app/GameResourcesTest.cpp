/*
 * Registers the game's resources in a fresh test engine and looks them up by name, the way the
 * game does at run time. A name missing from the registration fails here instead of in the scene
 * that first needs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameResources.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "support/TestEngine.h"

namespace {

// Every template and sprite that the game's code loads by name comes from the one registration.
TEST(GameResources, EveryNameTheCodeLoadsIsRegistered) {
    testing_support::TestEngine test;
    auto& resources = test.engine().resources();
    app::registerGameResources(resources);
    // A template that code loads by a new name needs an entry here too, since the list is kept by
    // hand.
    for (const char* name : {"GamePlayUI",        "Robo",          "BoardType",   "GameCompletedUI",
                             "GameOverUI",        "PauseUI",       "MegaGearBox", "MathGameBoard",
                             "MathBoardComplete", "MathBoardLost", "ColorGear",   "NumberGear",
                             "BothGear",          "SolidGear",     "TimerGear",   "NumberChangeGear",
                             "ColorChangeGear",   "FrozenGear",    "MegaGear",    "HelpScreen",
                             "AchievementUI",     "LevelMapScreen"}) {
        EXPECT_TRUE(resources.hasTemplate(name)) << name;
    }
    // Gear sprites are named by number, from Gears/1 to Gears/9.
    for (int colour = 1; colour <= 9; ++colour) {
        EXPECT_TRUE(resources.hasSprite("Gears/" + std::to_string(colour))) << colour;
    }
    for (const char* clip :
         {"Home/Music", "Hud/Music", "Robo/Happy", "Robo/Sad", "Result/Win", "Result/Lose"}) {
        EXPECT_TRUE(resources.clip(clip)) << clip;
    }
}

// The home scene registers the resources on every load; a second registration keeps the first.
TEST(GameResources, RegisteringTwiceIsHarmless) {
    testing_support::TestEngine test;
    auto& resources = test.engine().resources();
    app::registerGameResources(resources);
    // Taken before the second registration, so that a replaced sprite would compare unequal
    // afterwards.
    const auto gear = resources.sprite("Gears/1");
    app::registerGameResources(resources);
    EXPECT_EQ(resources.sprite("Gears/1"), gear);
    // Building an object shows that the templates remain usable after the repeat, not merely
    // listed.
    EXPECT_TRUE(resources.instantiate("GamePlayUI"));
}

}  // namespace
