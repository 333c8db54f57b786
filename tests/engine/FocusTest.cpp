// The key focus as a player meets it: arrows move a visible frame over what a press would reach, Enter and
// Space press it, Tab jumps between groups, a panel in front hides what lies under it, a list scrolls to
// show its focused item, and the mouse hides the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/FocusNavigator.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/TouchArea.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using engine::Key;
using testing_support::TestEngine;

namespace {

// Two groups on a canvas: a row of three buttons (A B C) at the top and a column of two (D over E) below
// them on the left; each counts its clicks.
class FocusTest : public ::testing::Test {
protected:
    // Scene units put A, B and C at y 3 and D and E below them at x -1.5. The tests rely on these
    // distances, so moving a button can change where a key leads. The step at the end runs one
    // frame over the finished scene before a test sends its first key.
    FocusTest() {
        canvas = test.world().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto top = canvas->createChild("Top");
        auto column = canvas->createChild("Column");
        addButton(*top, "A", {-1.5f, 3});
        addButton(*top, "B", {0, 3});
        addButton(*top, "C", {1.5f, 3});
        addButton(*column, "D", {-1.5f, 0});
        addButton(*column, "E", {-1.5f, -1.5f});
        test.step();
    }

    // The click handler copies the name, because the parameter is gone by the time a click comes.
    // The button is returned by reference so that a test can change it afterwards, as the one with
    // the veil does with interactable.
    engine::Button& addButton(engine::SceneObject& parent, const std::string& name, engine::Vec2 at) {
        auto object = parent.createChild(name);
        object->setPosition({at.x, at.y, 0});
        auto& button = object->addComponent<engine::Button>();
        button.size = {1, 0.8f};
        button.onClick.add(this, "count", [this, name] { clicks.push_back(name); });
        return button;
    }

    // Plays one frame for each key, so every key acts on the focus that the key before it left
    // behind.
    void keys(std::initializer_list<Key> list) {
        for (Key key : list) {
            test.engine().input().queueKey(key);
            test.step();
        }
    }

    // Gives "-" when nothing holds the focus, so a test can compare names without checking for
    // null first.
    std::string focused() {
        auto object = test.engine().focus().focused();
        return object ? object->name() : std::string("-");
    }

    // Members are destroyed in reverse order, so the canvas reference is let go before the test
    // engine it came from.
    TestEngine test;
    engine::Ref<engine::SceneObject> canvas;
    std::vector<std::string> clicks;
};

// D stands 1.5 units from the middle, E about 2.1 and B 3, so D is chosen. Enter is used here
// because it would also press: the empty click list shows that the first key is used up by showing
// the frame.
TEST_F(FocusTest, TheFirstKeyShowsTheFocusNearestTheMiddleAndPressesNothing) {
    EXPECT_EQ(focused(), "-");
    keys({Key::Enter});
    EXPECT_EQ(focused(), "D");
    EXPECT_TRUE(clicks.empty());
    // The frame is a scene object found by name. Being a child of the focused button is what ties
    // it to that button.
    auto frame = canvas->findDescendant(engine::FocusNavigator::kFrameName);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->parent()->name(), "D") << "the frame stands on the focused button";
}

// Each row: the keys after the focus was shown on D, and where it ends.
struct Walk {
    // The name becomes part of the test's name, so it must be unique among the rows and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<Key> keys;
    const char* endsOn;
};

// FocusTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FocusWalk : public FocusTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(FocusWalk, ArrowsStepToTheNearestThingInThatDirection) {
    // This first Down only shows the focus. Each row counts its moves from D, hence the assertion
    // that stops the test if the walk would begin elsewhere.
    keys({Key::Down});
    ASSERT_EQ(focused(), "D");
    for (Key key : GetParam().keys) {
        keys({key});
    }
    EXPECT_EQ(focused(), GetParam().endsOn);
}

// From D, A lies 3 units straight up while B is about 3.35 away on the diagonal, so Up gives A.
// Down from B has nothing straight below it: D, 1.5 to the left and 3 down, is nearer than E.
INSTANTIATE_TEST_SUITE_P(
    Walks, FocusWalk,
    ::testing::Values(Walk{"Down", {Key::Down}, "E"}, Walk{"StraightUpBeforeTheDiagonal", {Key::Up}, "A"},
                      Walk{"AlongTheRow", {Key::Up, Key::Right, Key::Right}, "C"},
                      Walk{"NoWrapPastTheEdge", {Key::Up, Key::Right, Key::Right, Key::Right}, "C"},
                      Walk{"NothingToTheLeftStays", {Key::Left}, "D"},
                      Walk{"DownFromTheMiddleOfTheRow", {Key::Up, Key::Right, Key::Down}, "D"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FocusTest, EnterAndSpacePressTheFocusedButton) {
    // Down shows the focus on D, Up moves it to A and Enter clicks A; Right moves on to B and
    // Space clicks that.
    keys({Key::Down, Key::Up, Key::Enter, Key::Right, Key::Space});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

// The groups are the canvas children Top and Column. As there are only two, the next and the
// previous group are the same one, and Shift+Tab from D reaches A just as Tab does.
TEST_F(FocusTest, TabJumpsBetweenGroupsAndShiftTabBack) {
    keys({Key::Down});
    ASSERT_EQ(focused(), "D");
    keys({Key::Tab});
    EXPECT_EQ(focused(), "A") << "the next group, at its first button in reading order";
    keys({Key::Tab});
    EXPECT_EQ(focused(), "D") << "round to the first group";
    keys({Key::BackTab});
    EXPECT_EQ(focused(), "A");
}

TEST_F(FocusTest, APanelInFrontHidesWhatLiesUnderIt) {
    auto veil = canvas->createChild("Veil");
    auto& image = veil->addComponent<engine::Image>();
    // Centred on y 3 with a height of 3, the image covers y 1.5 to 4.5 and so the whole top row,
    // while D at y 0 stays clear of it.
    image.size = {10, 3};
    image.blocksPointer = true;
    veil->setPosition({0, 3, 0});
    auto& ok = addButton(*veil, "Ok", {1.5f, 3.2f});
    test.step();
    // The first Up shows the focus on D, and only the second moves it. Ok is a child of the veil
    // and is not hidden by it.
    keys({Key::Up, Key::Up});
    EXPECT_EQ(focused(), "Ok") << "A, B and C lie under the veil";
    ok.interactable = false;
    keys({Key::Down});
    EXPECT_NE(focused(), "Ok") << "a button that cannot be pressed takes no focus";
}

TEST_F(FocusTest, TheMouseHidesTheFrameAndTheNextKeyShowsItWhereItWas) {
    // The focus ends on E on purpose: D is nearer the middle, so coming back to E later proves
    // that the old place was remembered and not chosen afresh.
    keys({Key::Down, Key::Down});
    ASSERT_EQ(focused(), "E");
    // No button stands at this point, so the tap changes nothing but the focus.
    test.tap({4, -4});
    EXPECT_EQ(focused(), "-");
    EXPECT_FALSE(canvas->findDescendant(engine::FocusNavigator::kFrameName));
    keys({Key::Up});
    EXPECT_EQ(focused(), "E") << "the first key only shows it again";
}

TEST_F(FocusTest, WhatAPressTakesAwayHandsTheFocusToWhatItOpened) {
    // The panel starts inactive, so its buttons cannot draw the focus on the way to E. The click
    // on E then runs both its handlers, the counting one and this one, which switches off the
    // column E itself stands in.
    auto panel = canvas->createChild("Panel");
    panel->setActive(false);
    addButton(*panel, "Close", {2, -3});
    addButton(*panel, "Ok", {-2, -2});
    auto column = canvas->findChild("Column");
    canvas->findDescendant("E")->getComponent<engine::Button>()->onClick.add(this, "open", [&] {
        panel->setActive(true);
        column->setActive(false);
    });
    keys({Key::Down, Key::Down, Key::Enter});
    test.step(2);
    // Top is still active and the panel does not cover it, so A, highest and furthest left, comes
    // before Ok and Close.
    EXPECT_EQ(focused(), "A") << "the first thing in reading order";
}

TEST_F(FocusTest, SlidersTakeLeftAndRightAndEnterFlipsAnOnOffOne) {
    auto object = canvas->createChild("Volume");
    object->setPosition({1.5f, -1.5f, 0});
    auto& slider = object->addComponent<engine::Slider>();
    slider.size = {2, 0.5f};
    auto onOffObject = canvas->createChild("OnOff");
    onOffObject->setPosition({1.5f, 0, 0});
    auto& onOff = onOffObject->addComponent<engine::Slider>();
    onOff.size = {2, 0.5f};
    onOff.wholeNumbers = true;
    test.step();
    // The keys go to D, then E, then right to Volume. The Right that arrives there only moves the
    // focus; the three after it raise the value from 0 to 0.3 by 0.1 each.
    keys({Key::Down, Key::Down, Key::Right});
    ASSERT_EQ(focused(), "Volume");
    keys({Key::Right, Key::Right, Key::Right});
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
    keys({Key::Left});
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    // Up is not taken by the slider, so it moves the focus to OnOff straight above. With whole
    // numbers only, Enter switches the value between 0 and 1.
    keys({Key::Up, Key::Enter});
    ASSERT_EQ(focused(), "OnOff");
    EXPECT_EQ(onOff.value(), 1.0f);
    keys({Key::Enter});
    EXPECT_EQ(onOff.value(), 0.0f);
}

// A list of twelve buttons in a view that shows three: stepping down the list scrolls it, so that the
// focused item is always inside the view.
TEST(FocusInAList, TheListScrollsToShowTheFocusedItem) {
    TestEngine test;
    auto canvas = test.world().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto viewObject = canvas->createChild("View");
    auto& view = viewObject->addComponent<engine::ScrollView>();
    // The view reaches from y -1.5 to 1.5. Items stand one unit apart from y 1 downwards, so Item0
    // to Item2 are visible at first and Item11 begins at y -10.
    view.size = {4, 3};
    auto content = viewObject->createChild("Content");
    view.content = content;
    for (int i = 0; i < 12; ++i) {
        auto item = content->createChild("Item" + std::to_string(i));
        item->setLocalPosition({0, 1.0f - static_cast<float>(i), 0});
        item->addComponent<engine::Button>().size = {3, 0.8f};
    }
    test.step();
    test.engine().input().queueKey(Key::Up);
    test.step();
    // Eleven presses reach the last item even from Item0. If the focus began further down, the
    // presses left over stay on Item11, as there is no wrapping.
    for (int i = 0; i < 11; ++i) {
        auto focused = test.engine().focus().focused();
        ASSERT_TRUE(focused);
        // This is the position in the scene, which changes as the content scrolls, unlike the
        // local position set above.
        const float y = focused->position().y;
        EXPECT_LE(std::abs(y), 1.5f) << focused->name() << " stands outside the view";
        test.engine().input().queueKey(Key::Down);
        test.step();
    }
    EXPECT_EQ(test.engine().focus().focused()->name(), "Item11");
}

// A focusable touch area (a gear, a tile) is tapped by Enter unless one of its components picks by key.
TEST(FocusOnTouchAreas, EnterTapsTheAreaOrPicksByKey) {
    struct Counter : engine::Component {
        int downs = 0;
        int ups = 0;
        int picks = 0;
        bool picksByKey = false;
        void onTouchDown() override { ++downs; }
        void onTouchUp() override { ++ups; }
        // Returning true says the pick was handled and stops the tap; returning false lets the
        // touch down and up follow.
        bool onKeyPick() override {
            ++picks;
            return picksByKey;
        }
    };
    TestEngine test;
    auto tapped = test.world().createObject("Tapped");
    tapped->setPosition({-1, 0, 0});
    tapped->addComponent<engine::TouchArea>().focusable = true;
    auto& tapCounter = tapped->addComponent<Counter>();
    auto picked = test.world().createObject("Picked");
    picked->setPosition({1, 0, 0});
    picked->addComponent<engine::TouchArea>().focusable = true;
    auto& pickCounter = picked->addComponent<Counter>();
    pickCounter.picksByKey = true;
    auto plain = test.world().createObject("Plain");
    plain->setPosition({0, 3, 0});
    plain->addComponent<engine::TouchArea>();
    test.step();
    // The first Left only shows the focus, and the second makes sure it is on Tapped, whichever
    // area it began on. Enter taps there, Right and Space pick the other area, and Up finds only
    // Plain, which takes no focus.
    for (Key key : {Key::Left, Key::Left, Key::Enter, Key::Right, Key::Space, Key::Up}) {
        test.engine().input().queueKey(key);
        test.step();
    }
    EXPECT_EQ(tapCounter.downs, 1);
    EXPECT_EQ(tapCounter.ups, 1);
    EXPECT_EQ(pickCounter.picks, 1);
    EXPECT_EQ(pickCounter.downs, 0) << "a key pick is not also a tap";
    EXPECT_EQ(test.engine().focus().focused()->name(), "Picked")
        << "an area that is not focusable is passed by";
}

// Scripts and recordings hold keys by name, so a written name has to read back as the same key.
TEST(FocusKeys, TabAndShiftTabHaveNamesInScripts) {
    EXPECT_EQ(engine::InputScript::keyFromName("tab"), Key::Tab);
    EXPECT_EQ(engine::InputScript::keyFromName("shift-tab"), Key::BackTab);
    EXPECT_EQ(engine::InputScript::keyName(Key::BackTab), "shift-tab");
}

}  // namespace
