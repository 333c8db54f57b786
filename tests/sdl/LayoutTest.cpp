#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/HomeScene.h"
#include "app/OpenTargets.h"
#include "app/TileDemoScenes.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/sdl/TextMetrics.h"
#include "sdl/LayoutCheck.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

engine::TextMetrics& metrics() {
    static engine::TextMetrics shared;
    return shared;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) {
        all += "\n  " + line;
    }
    return all;
}

engine::Label& addLabel(TestEngine& test, engine::SceneObject& canvas, const std::string& name,
                        engine::Vec2 at, engine::Vec2 size, const std::string& text) {
    auto object = canvas.createChild(name);
    object->setPosition({at.x, at.y, 0});
    auto& label = object->addComponent<engine::Label>();
    label.size = size;
    label.text = text;
    label.fontSize = 0.3f;
    (void)test;
    return label;
}

// The check itself: a text made too long for its box, a text pushed off the screen and two texts on top of
// each other are each found; an opaque panel between two texts hides the one beneath.
TEST(LayoutCheck, FindsTextTooLongOffScreenOrOverlapping) {
    TestEngine test;
    auto canvas = test.world().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto& fits = addLabel(test, *canvas, "Fits", {0, 3}, {3, 0.5f}, "Score: 0");
    EXPECT_EQ(sdl_tests::layoutFaults(test.world(), metrics()), std::vector<std::string>{});

    fits.text = "Score: 0 and a good deal more besides";
    auto faults = sdl_tests::layoutFaults(test.world(), metrics());
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("leaves its box"), std::string::npos) << faults[0];

    fits.text = "Score: 0";
    auto& edge = addLabel(test, *canvas, "Edge", {3.0f, 0}, {1, 0.5f}, "Time");
    edge.alignment = engine::Label::Alignment::Left;
    faults = sdl_tests::layoutFaults(test.world(), metrics());
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("leaves the screen"), std::string::npos) << faults[0];

    edge.object().setPosition({0.3f, 3, 0});
    edge.alignment = engine::Label::Alignment::Center;
    faults = sdl_tests::layoutFaults(test.world(), metrics());
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("overlap"), std::string::npos) << faults[0];

    // A panel drawn after the first text and before the second hides the first; a see-through one does not.
    edge.object().destroy();
    auto overlay = test.world().createObject("Overlay");
    overlay->addComponent<engine::Canvas>().sortingOrder = 5;
    auto& panel = overlay->createChild("Panel")->addComponent<engine::Image>();
    panel.size = {4, 2};
    panel.object().setPosition({0, 3, 0});
    addLabel(test, *overlay->createChild("Content"), "Title", {0, 3}, {3, 0.5f}, "Paused");
    test.step();
    EXPECT_EQ(sdl_tests::layoutFaults(test.world(), metrics()), std::vector<std::string>{});
    panel.color.a = 0.9f;
    faults = sdl_tests::layoutFaults(test.world(), metrics());
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("overlap"), std::string::npos) << faults[0];
}

struct Screen {
    const char* name;
    const char* target;  // the --open target
    float seconds;       // how long the screen runs before the look
    // What the player does on it before the look; may be empty.
    std::function<void(TestEngine&)> play;
};

std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.name;
}

class ScreenLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenLayout, EveryTextInsideItsBoxAndApart) {
    TestEngine test(7);
    app::registerHomeScene(test.engine());
    app::registerTileDemoScenes(test.engine());
    test.engine().scenes().loadNow(app::kHomeSceneIndex);
    auto target = app::findOpenTarget(GetParam().target);
    ASSERT_TRUE(target);
    target->open(test.engine());
    test.stepSeconds(GetParam().seconds);
    if (GetParam().play) {
        GetParam().play(test);
    }
    const auto faults = sdl_tests::layoutFaults(test.world(), metrics());
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

INSTANTIATE_TEST_SUITE_P(
    OpenTargets, ScreenLayout,
    ::testing::Values(Screen{"main", "main", 1, {}}, Screen{"map", "map", 1, {}},
                      Screen{"level1", "level=1", 6, {}}, Screen{"level8", "level=8", 6, {}},
                      Screen{"level10", "level=10", 6, {}}, Screen{"level20", "level=20", 6, {}},
                      Screen{"level30", "level=30", 6, {}}, Screen{"pause", "pause", 2, {}},
                      Screen{"completed", "completed", 2, {}}, Screen{"failed", "failed", 2, {}},
                      Screen{"chooser", "chooser", 6, {}}, Screen{"quiz", "quiz", 2, {}},
                      Screen{"achievements", "achievements", 1, {}}, Screen{"help", "help", 1, {}},
                      Screen{"tiles", "tiles", 2, {}}),
    [](const auto& shown) { return std::string(shown.param.name); });

}  // namespace
