// Scroll views as a player meets them: the content follows the finger, keeps its momentum, stops at both ends
// with a spring, takes the wheel, and a drag that begins on a button scrolls instead of clicking.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// A canvas scaled as the home screen's is (pixels to scene units), with a 400-pixel-tall view over a column
// of ten 200-pixel rows, the first of which stands at the top of the view, and a button on the third row.
class ScrollViewTest : public ::testing::Test {
protected:
    static constexpr float kScale = 10.0f / 1920;  // scene units per canvas pixel

    ScrollViewTest() {
        auto canvas = test.world().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->setLocalScale({kScale, kScale, 1});
        auto viewObject = canvas->createChild("View");
        view = &viewObject->addComponent<engine::ScrollView>();
        view->size = {800, 400};
        auto content = viewObject->createChild("Content");
        view->content = content;
        for (int row = 0; row < 10; ++row) {
            auto item = content->createChild("Row");
            item->setLocalPosition({0, 100.0f - 200.0f * static_cast<float>(row), 0});
            item->addComponent<engine::Image>().size = {800, 200};
        }
        auto buttonObject = content->createChild("Button");
        buttonObject->setLocalPosition({0, -300, 0});
        button = &buttonObject->addComponent<engine::Button>();
        button->size = {300, 150};
        button->onClick.add(this, "count", [this] { ++clicks; });
        test.step();
    }

    // The scene point of a canvas pixel of the view.
    static engine::Vec2 at(float x, float y) { return {x * kScale, y * kScale}; }
    float contentY() const { return view->contentPosition().y; }

    // A drag in equal steps, one frame each, without letting go.
    void dragBy(engine::Vec2 from, float pixels, int steps) {
        test.press(from);
        test.step();
        for (int i = 1; i <= steps; ++i) {
            test.move({from.x, from.y + pixels * kScale * static_cast<float>(i) / static_cast<float>(steps)});
            test.step();
        }
    }

    TestEngine test;
    engine::ScrollView* view = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, TheContentFollowsTheFingerInSceneUnits) {
    const float before = contentY();
    dragBy(at(0, -100), 150, 5);
    EXPECT_NEAR(contentY() - before, 150, 0.5f) << "a drag of 150 canvas pixels moves the content as far";
    test.release(at(0, 50));
    test.step();
}

TEST_F(ScrollViewTest, ItStopsAtBothEndsWithASpring) {
    // Past the top: the content stretches by less than the drag and springs back to the top.
    dragBy(at(0, 0), -300, 6);
    EXPECT_LT(contentY(), 0);
    EXPECT_GT(contentY(), -300) << "the end resists";
    test.release(at(0, -300));
    test.stepSeconds(1);
    EXPECT_NEAR(contentY(), 0, 1e-3f) << "the first row back at the top";

    // Far past the bottom: 2000 pixels of rows in a 400-pixel view scroll by 1600 at most.
    dragBy(at(0, -150), 3000, 10);
    EXPECT_GT(contentY(), 1600);
    EXPECT_LT(contentY(), 1600 + 400);
    test.release(at(0, 0));
    test.stepSeconds(1.5f);
    EXPECT_NEAR(contentY(), 1600, 1e-3f);
    EXPECT_NEAR(view->highestPosition()->y, 1600, 1e-3f);
    EXPECT_NEAR(view->lowestPosition()->y, 0, 1e-3f);
}

TEST_F(ScrollViewTest, AFlingKeepsItsMomentumAndSlowsDown) {
    dragBy(at(0, -150), 300, 6);  // 50 pixels a frame: 3000 pixels a second
    const float atRelease = contentY();
    test.release(at(0, 150));
    test.step();
    const float speed = view->velocity().y;
    EXPECT_GT(speed, 1000);
    test.step(10);
    EXPECT_GT(contentY(), atRelease + 100) << "the content goes on after the finger left";
    EXPECT_LT(view->velocity().y, speed);
    test.stepSeconds(5);
    EXPECT_EQ(view->velocity().y, 0) << "and comes to rest";
    EXPECT_GE(contentY(), 0);
    EXPECT_LE(contentY(), 1600);
}

TEST_F(ScrollViewTest, TheWheelScrollsAndStopsAtTheEnds) {
    test.engine().input().queueWheel({{}, -1, at(0, 0)});
    test.step();
    EXPECT_NEAR(contentY(), 0.12f * 400, 1e-3f) << "a turn toward the player shows what lies below";
    test.engine().input().queueWheel({{}, 3, at(0, 0)});
    test.step();
    EXPECT_NEAR(contentY(), 0, 1e-3f) << "not past the top";
    test.engine().input().queueWheel({{}, -100, at(0, 0)});
    test.step();
    EXPECT_NEAR(contentY(), 1600, 1e-3f);
}

TEST_F(ScrollViewTest, ADragFromAButtonScrollsAndATapStillClicks) {
    test.tap(at(0, -300));
    EXPECT_EQ(clicks, 1);

    const float before = contentY();
    dragBy(at(0, -300), 200, 4);
    EXPECT_NEAR(contentY() - before, 200, 0.5f) << "the content followed the whole drag";
    test.release(at(0, -100));
    test.step();
    EXPECT_EQ(clicks, 1) << "a scroll that began on the button does not click it";
}

TEST_F(ScrollViewTest, ADisabledViewDoesNotScroll) {
    view->setEnabled(false);
    dragBy(at(0, -100), 150, 3);
    test.release(at(0, 50));
    test.engine().input().queueWheel({{}, -2, at(0, 0)});
    test.step(3);
    EXPECT_FLOAT_EQ(contentY(), 0);
}

}  // namespace
