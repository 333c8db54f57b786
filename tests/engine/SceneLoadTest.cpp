/*
 * Checks how scenes replace each other and how named resources are built and looked up. Scenes are
 * registered with a builder function that fills the world when the scene loads. A load can happen
 * immediately, at the end of the frame, or in the background until activation is allowed. The
 * resource tests cover templates, sprites, clips and texts, including names that do not exist,
 * which are logged and give an empty result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scenes = test.engine().scenes();
        scenes.add(0, "Home", [](engine::World& world) { world.createObject("LevelMap"); });
        scenes.add(1, "Menu", [](engine::World& world) { world.createObject("MenuPanel"); });
        // Records each finished load by name, so a test can check both the order of loads and that
        // none was reported twice.
        scenes.onSceneLoaded.add(this, "record",
                                 [this](const engine::Scene& scene) { loaded.push_back(scene.name); });
    }
    TestEngine test;
    std::vector<std::string> loaded;
};

TEST_F(SceneLoading, LoadReplacesTheSceneButKeepsSurvivors) {
    auto& world = test.world();
    // Takes effect without a step, so the keeper created next belongs to a world that already
    // holds the Home scene. Its survival flag must be set before the next load ends.
    test.engine().scenes().loadNow(0);
    auto keeper = world.createObject("PlayerPrefsManager");
    keeper->setSurvivesSceneLoad(true);
    EXPECT_TRUE(world.find("LevelMap"));

    test.engine().scenes().load("Menu");
    EXPECT_TRUE(world.find("LevelMap")) << "a load takes effect at the end of the frame";
    test.step();
    EXPECT_FALSE(world.find("LevelMap"));
    EXPECT_TRUE(world.find("MenuPanel"));
    EXPECT_TRUE(keeper);
    // Neither builder creates a camera, so this shows that one is still there after the world's
    // contents were replaced.
    EXPECT_TRUE(world.find("Main Camera"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Home", "Menu"}));
    EXPECT_EQ(test.engine().scenes().active()->buildIndex, 1);
}

TEST_F(SceneLoading, BackgroundLoadWaitsUntilActivationIsAllowed) {
    test.engine().scenes().loadNow("Home");
    auto load = test.engine().scenes().loadInBackground(1);
    // Fatal, because the handle is dereferenced on the next line.
    ASSERT_TRUE(load);
    // Must be cleared before the first step, or the scene could activate in it. While held back,
    // progress stays at 0.9 and the old scene remains in the world.
    load->allowActivation = false;
    test.step(5);
    EXPECT_FALSE(load->done());
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_TRUE(test.world().find("LevelMap"));
    load->allowActivation = true;
    test.step();
    EXPECT_TRUE(load->done());
    EXPECT_TRUE(test.world().find("MenuPanel"));
}

TEST_F(SceneLoading, UnknownSceneIsAnErrorAndNothingChanges) {
    test.engine().scenes().loadNow(0);
    EXPECT_FALSE(test.engine().scenes().load("Nowhere"));
    EXPECT_FALSE(test.engine().scenes().load(7));
    // A step is needed to show that the refused loads left nothing waiting for the end of the
    // frame.
    test.step();
    EXPECT_TRUE(test.world().find("LevelMap"));
    EXPECT_TRUE(test.log().contains("no scene named \"Nowhere\""));
    EXPECT_TRUE(test.log().contains("no scene with build index 7"));
}

struct Part : engine::Component {
    bool sawChildOnCreate = false;
    // Looks for the child during creation itself, which is the moment the template test is about.
    // Looking later would find the child in any case.
    void onCreate() override { sawChildOnCreate = static_cast<bool>(object().findChild("Number")); }
};

TEST(ResourcesTest, TemplateBuildsItsTreeBeforeCreationCalls) {
    TestEngine test;
    auto& resources = test.engine().resources();
    resources.addTemplate("ColorGear", [](engine::SceneObject& root) {
        // The component is added before the child on purpose: if onCreate ran inside addComponent,
        // no "Number" would exist yet and the flag would stay false. The creation calls must
        // therefore wait until the builder has returned.
        root.addComponent<Part>();
        root.createChild("Number");
    });
    auto gear = resources.instantiate("ColorGear");
    ASSERT_TRUE(gear);
    EXPECT_EQ(gear->name(), "ColorGear");
    EXPECT_TRUE(gear->getComponent<Part>()->sawChildOnCreate);
}

TEST(ResourcesTest, UnknownNamesAreLoggedAndAbsent) {
    TestEngine test;
    auto& resources = test.engine().resources();
    EXPECT_FALSE(resources.instantiate("NoSuchTemplate"));
    // Missing sprites and clips come back as null pointers, so callers must test them before use.
    EXPECT_EQ(resources.sprite("Gears/10"), nullptr);
    EXPECT_EQ(resources.clip("jingle"), nullptr);
    EXPECT_FALSE(resources.text("missingLevels"));
    EXPECT_FALSE(resources.text("../secrets"));
    EXPECT_TRUE(test.log().contains("resource template not found: \"NoSuchTemplate\""));
    EXPECT_TRUE(test.log().contains("sprite not found: \"Gears/10\""));
    EXPECT_TRUE(test.log().contains("text resource not found: \"missingLevels\""));
}

TEST(ResourcesTest, AnAbsentSpriteOrClipIsNotAdded) {
    TestEngine test;
    auto& resources = test.engine().resources();
    // Counted beforehand, so that lines already logged while the engine was set up do not affect
    // the comparison.
    const std::size_t lines = test.log().lines().size();
    resources.addSprite(nullptr);
    resources.addClip(nullptr);
    EXPECT_EQ(test.log().lines().size(), lines) << "the maker of the missing resource has said why already";
    EXPECT_FALSE(resources.hasSprite(""));
}

TEST(ResourcesTest, TextResourcesComeFromAssetsOrAreSetByName) {
    TestEngine test;
    auto& resources = test.engine().resources();
    resources.setText("levelConfig", "{\"1\": {}}");
    EXPECT_EQ(resources.text("levelConfig").value_or(""), "{\"1\": {}}");
    auto sprite = std::make_shared<engine::Sprite>();
    // addSprite is given no separate name, so the sprite must carry its own before it is added.
    // The lookup then returns the same shared object, not a copy.
    sprite->name = "Gears/1";
    resources.addSprite(sprite);
    EXPECT_EQ(resources.sprite("Gears/1"), sprite);
}

}  // namespace
