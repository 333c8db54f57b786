/*
 * Sends pointer and key input through a test engine and checks what reaches the scene, then checks
 * the text scripts that can stand in for a player. The touch tests build a few objects, queue
 * input, step the engine so that it is handed out, and read what the components or the input state
 * hold afterwards. Input has no effect until a step, so the number of steps between two events
 * decides what is seen. The script tests parse text into events by frame, format them back and
 * compare error messages. The replay test joins both halves: a script drives the engine while a
 * recording is made, and the two must match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Slider.h"
#include "engine/TouchArea.h"
#include "engine/TouchDispatcher.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Keeps the callbacks in the order they came, so one comparison checks their order, their number
// and that no other came between.
struct TouchLog : engine::Component {
    std::vector<std::string> touches;
    void onTouchDown() override { touches.push_back("down"); }
    void onTouchHeld() override { touches.push_back("held"); }
    void onTouchUp() override { touches.push_back("up"); }
};

// The area reaches 0.3 units to each side of the position. The returned log belongs to the object
// in the test's world, so it must not be used after the test engine is gone.
TouchLog& makeTouchable(TestEngine& test, const std::string& name, engine::Vec3 position) {
    auto object = test.world().createObject(name);
    object->setPosition(position);
    object->addComponent<engine::TouchArea>().size = {0.6f, 0.6f};
    return object->addComponent<TouchLog>();
}

TEST(Touch, PressHeldAndReleaseReachThePressedObject) {
    TestEngine test;
    auto& gear = makeTouchable(test, "gear", {0.32f, -1.34f, 0});
    auto& other = makeTouchable(test, "other", {1.52f, -1.34f, 0});
    test.press({0.3f, -1.3f});
    test.step();
    // This point lies inside the other area, which spans x 1.22 to 1.82. The gear keeps the touch
    // because the press began on it, and gets one held for each of the two frames.
    test.move({1.5f, -1.3f});
    test.step(2);
    test.release({1.5f, -1.3f});
    test.step();
    EXPECT_EQ(gear.touches, (std::vector<std::string>{"down", "held", "held", "up"}));
    EXPECT_TRUE(other.touches.empty());
}

TEST(Touch, TopmostAreaTakesThePress) {
    TestEngine test;
    auto& below = makeTouchable(test, "below", {0, 0, 0});
    // The camera looks from z -10, so z -3 is nearer to it than z 0. The tap at x 0.05 lies within
    // both areas.
    auto& lifted = makeTouchable(test, "lifted", {0.1f, 0, -3});
    test.tap({0.05f, 0});
    EXPECT_TRUE(below.touches.empty());
    EXPECT_EQ(lifted.touches, (std::vector<std::string>{"down", "up"}));
    // The ray reports both areas, so it is the dispatch of the touch that leaves the lower one
    // out.
    EXPECT_EQ(engine::raycastAll(test.world(), {0.05f, 0}).size(), 2u);
}

TEST(Touch, PointerScreenPositionMapsBackToTheScene) {
    TestEngine test;
    auto camera = engine::Camera::main(test.world());
    ASSERT_TRUE(camera);
    test.press({1.25f, -2.0f});
    test.step();
    const engine::Vec2 screen = test.engine().input().pointerScreen();
    // The third value is the distance from the camera, not a scene z: -10 + 7 gives -3. Going to
    // the screen and back keeps the test free of any fixed window size in pixels.
    const engine::Vec3 scene = camera->screenToWorld({screen.x, screen.y, 7});
    EXPECT_NEAR(scene.x, 1.25f, 1e-4f);
    EXPECT_NEAR(scene.y, -2.0f, 1e-4f);
    EXPECT_NEAR(scene.z, -3.0f, 1e-4f) << "depth 7 in front of a camera at z -10";
    EXPECT_TRUE(test.engine().input().pointerDown());
}

TEST(Touch, ButtonClicksOnlyWhenInteractableAndKeepsTouchesFromBelow) {
    TestEngine test;
    // The gear's area is smaller than the button and has the same centre, so each tap below would
    // hit it if the button let touches through.
    auto& under = makeTouchable(test, "gear", {0, 0, 0});
    auto object = test.world().createObject("Pause");
    auto& button = object->addComponent<engine::Button>();
    button.size = {1, 1};
    int clicks = 0;
    int refused = 0;
    button.onClick.add(&clicks, "count", [&] { ++clicks; });
    button.onRefusedClick.add(&refused, "count", [&] { ++refused; });
    test.tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(under.touches.empty());
    button.interactable = false;
    test.tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 1) << "a click on a button that takes none is told apart";
    button.interactable = true;
    test.press({0, 0});  // pressed inside, released outside: no click
    test.step();
    // The button reaches only 0.5 from its centre, so this release is well outside. It counts
    // neither as a click nor as a refused one.
    test.release({2, 2});
    test.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 1);
}

TEST(Touch, SliderFollowsTheDrag) {
    TestEngine test;
    auto object = test.world().createObject("Music");
    auto& slider = object->addComponent<engine::Slider>();
    slider.size = {2, 0.4f};
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.add(&values, "record", [&](float v) { values.push_back(v); });
    // The slider spans x -1 to 1. This press is near the left end and rounds to 0, the value it
    // already has, so nothing is reported; the move to 0.9 rounds to 1 and gives the only change.
    test.press({-0.9f, 0});
    test.step();
    test.move({0.9f, 0});
    test.step();
    test.release({0.9f, 0});
    test.step();
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
}

// A queued key can be read after the next step and is dropped by the one after that, whether or
// not anything asked for it.
TEST(Touch, KeysAreReadableForOneFrame) {
    TestEngine test;
    test.engine().input().queueKey(engine::Key::Escape);
    test.step();
    EXPECT_TRUE(test.engine().input().keyPressed(engine::Key::Escape));
    test.step();
    EXPECT_FALSE(test.engine().input().keyPressed(engine::Key::Escape));
}

// A key taken by one screen is gone for the rest of the frame, and the next press comes through again.
TEST(Touch, AKeyTakenOnceIsGoneForTheRestOfTheFrame) {
    TestEngine test;
    auto& input = test.engine().input();
    input.queueKey(engine::Key::Escape);
    test.step();
    // Taking a key both reports it and removes it, so a second take and a plain keyPressed find
    // nothing. Back was not queued and is a key apart from Escape.
    EXPECT_TRUE(input.takeKey(engine::Key::Escape));
    EXPECT_FALSE(input.takeKey(engine::Key::Escape));
    EXPECT_FALSE(input.keyPressed(engine::Key::Escape));
    EXPECT_FALSE(input.takeKey(engine::Key::Back));
    input.queueKey(engine::Key::Escape);
    test.step();
    EXPECT_TRUE(input.takeKey(engine::Key::Escape));
}

TEST(InputScriptTest, ReadsEventsAndFormatsThemBack) {
    std::string error;
    auto script = engine::InputScript::parse(
        "# a drag\n0 press 0.32 -1.34\n3 move 0.5 -1.34 # halfway\n\n"
        "5 release 0.92 -1.34\n7 wheel 0 1.5 -2\n9 key escape\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 5u);
    // eventsAt takes a frame number while events() is indexed by position: frame 3 holds the move,
    // but the event at index 3 is the wheel of frame 7.
    EXPECT_EQ(script->eventsAt(3).size(), 1u);
    EXPECT_EQ(script->events()[3].kind, engine::InputScript::Event::Kind::Wheel);
    EXPECT_FLOAT_EQ(script->events()[3].clicks, -2.0f);
    EXPECT_EQ(script->events()[4].key, engine::Key::Escape);
    // The comments and the blank line are lost in parsing, so the formatted text is compared with
    // its own second round and not with the source.
    auto again = engine::InputScript::parse(script->format(), error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->format(), script->format());
    EXPECT_FLOAT_EQ(again->events()[0].point.y, -1.34f);
}

struct BadScript {
    const char* text;
    const char* error;
};

// Each row is compared with the whole message, so any change of wording in the parser has to be
// made here too.
class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NamesTheLineAndTheFault) {
    std::string error;
    EXPECT_FALSE(engine::InputScript::parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

// Lines count from 1, and frames may not go backwards from one line to the next. Bytes that cannot
// be printed show as "?", and a word is cut after 40 characters: the 50 digits of the last row
// come out as 40 and three dots.
INSTANTIATE_TEST_SUITE_P(
    Malformed, InputScriptErrors,
    ::testing::Values(
        BadScript{"0 press 1 2\nx press 1 2\n", "line 2: the frame \"x\" is not a whole number of 0 or more"},
        BadScript{"-1 press 1 2\n", "line 1: the frame \"-1\" is not a whole number of 0 or more"},
        BadScript{"4 tap 1 2\n", "line 1: unknown event \"tap\" (press, move, release, wheel or key)"},
        BadScript{"4 press 1\n", "line 1: \"press\" takes two coordinates, X and Y"},
        BadScript{"4 press 1 y\n", "line 1: the coordinates \"1 y\" are not numbers"},
        BadScript{"4 press nan 1\n", "line 1: the coordinates \"nan 1\" are not numbers"},
        BadScript{"4 key home\n", "line 1: unknown key \"home\""},
        BadScript{"4 wheel 1 2\n", "line 1: \"wheel\" takes two coordinates, X and Y, and the clicks"},
        BadScript{"4 wheel 1 2 up\n", "line 1: the coordinates and clicks \"1 2 up\" are not numbers"},
        BadScript{"5 press 0 0\n4 release 0 0\n",
                  "line 2: frame 4 comes before the frame of an earlier line"},
        BadScript{"7\n", "line 1: an event (press, move, release, wheel or key) is missing"},
        // A file that is not a script: its bytes are not echoed, and a long word is cut.
        BadScript{"1 key \x1b[2J\xff\n", "line 1: unknown key \"?[2J?\""},
        BadScript{"1 \x07\x08ring 0 0\n",
                  "line 1: unknown event \"??ring\" (press, move, release, wheel or key)"},
        BadScript{
            "0 press 1 2\n12345678901234567890123456789012345678901234567890 press 1 2\n",
            "line 2: the frame \"1234567890123456789012345678901234567890...\" is not a whole number of 0 "
            "or more"}));

// Whatever the file holds, the error is one short printable line.
TEST(InputScriptTest, AnErrorLineStaysShortAndPrintable) {
    std::string text = "1 press ";
    for (int i = 0; i < 100000; ++i) {
        // Runs through all byte values except the newline, which would end the line after its
        // first ten bytes and leave the rest to be read as further lines.
        text += static_cast<char>(i % 256 == '\n' ? 'x' : i % 256);
    }
    text += " 2\n";
    std::string error;
    EXPECT_FALSE(engine::InputScript::parse(text, error));
    EXPECT_LE(error.size(), 200u) << error;
    for (char c : error) {
        // Bytes above 127 fail this check whether char is signed, where they are negative, or
        // unsigned, where they are greater than '~'.
        EXPECT_TRUE(c >= ' ' && c <= '~') << error;
    }
}

TEST(Replay, ScriptedTouchesReachObjectsAndAreRecorded) {
    TestEngine test;
    auto& gear = makeTouchable(test, "gear", {0, 0, 0});
    std::string error;
    auto script = engine::InputScript::parse("1 press 0.1 0.1\n2 release 0.1 0.1\n3 key escape\n", error);
    ASSERT_TRUE(script);
    // The script is passed without being moved from, since it is formatted again at the end.
    // Script and recording both start before the first step, so their frame numbers agree.
    test.engine().setInputScript(*script);
    test.engine().startRecording();
    // Five frames go past the last event, at frame 3. The press and release fall on neighbouring
    // frames, which is why the gear sees no held between them.
    test.step(5);
    EXPECT_EQ(gear.touches, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(test.engine().recorded().format(), script->format());
}

}  // namespace
