/*
 * Loads the demo scene into a test engine, taps at chosen points, and reads the outcome from the
 * status label, the audio history and the particle effect's play count. Each test builds its own
 * engine and steps it once after loading, before it looks for objects or taps.
 */
#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "support/TestEngine.h"

namespace {

TEST(DemoScene, ClickingTheButtonCountsPlaysATonesAndBursts) {
    testing_support::TestEngine test;
    app::registerDemoScene(test.engine());
    test.engine().scenes().loadNow("Demo");
    test.step();
    auto button = test.world().find("PlayButton");
    ASSERT_TRUE(button);
    auto status = test.world().find("Status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->getComponent<engine::Label>()->text, "Press the button");

    // The tap is aimed at the button's own position, so the test still works if the layout moves.
    const engine::Vec3 at = button->position();
    test.tap({at.x, at.y});
    EXPECT_EQ(status->getComponent<engine::Label>()->text, "Clicked 1 time");
    test.tap({at.x, at.y});
    EXPECT_EQ(status->getComponent<engine::Label>()->text, "Clicked 2 times");
    const auto& played = test.engine().backend().audio().history();
    // Two taps must give exactly two sounds; the size is asserted first because the next check
    // indexes the list.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Demo/Click");
    EXPECT_EQ(test.world().find("Burst")->getComponent<engine::ParticleEffect>()->playCount(), 2);
}

TEST(DemoScene, APressBesideTheButtonDoesNothing) {
    testing_support::TestEngine test;
    app::registerDemoScene(test.engine());
    test.engine().scenes().loadNow("Demo");
    test.step();
    // This point has to stay clear of the button for the test to mean anything.
    test.tap({0, -4.3f});
    EXPECT_EQ(test.world().find("Status")->getComponent<engine::Label>()->text, "Press the button");
    EXPECT_TRUE(test.engine().backend().audio().history().empty());
}

}  // namespace
