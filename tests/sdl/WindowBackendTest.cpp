/*
 * Drives the real window backend on a private display with injected window-system events and
 * checks what the engine, its objects and the stored choices make of them. A scene point goes
 * through the camera and the letterbox to a window position, is injected as an event, and shows in
 * a component's log or the engine's input after the next step; an input check before that step
 * would see the old state. The fixture's run owns the engine and its backend, while window only
 * points into it, so neither may be used after run is reset. Sound, full screen and the size of
 * the drawn frame are tested on the same backend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "SdlTestSupport.h"
#include "app/PlayerChoicesKeeper.h"
#include "art/ToneSynth.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/TouchArea.h"
#include "engine/World.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlEventInjection.h"
#include "levels/PlayerChoices.h"
#include "support/TestEngine.h"

using namespace sdl_tests;
namespace events = engine::platform_events;

namespace {

// Keeps the calls in order, so that comparing the whole list also catches a call too many, a
// missing one or a wrong order.
struct TouchLog : engine::Component {
    std::vector<std::string> touches;
    void onTouchDown() override { touches.push_back("down"); }
    void onTouchHeld() override { touches.push_back("held"); }
    void onTouchUp() override { touches.push_back("up"); }
};

// One entry for each call, true for a pause and false for coming back, so a repeated notice shows
// as an extra entry.
struct PauseLog : engine::Component {
    std::vector<bool> pauses;
    void onAppPause(bool paused) override { pauses.push_back(paused); }
};

// The pointers refer to components in the world they were placed in and are good only as long as
// that world's engine lives.
struct Gears {
    TouchLog* picked;
    TouchLog* other;
};

// The centres are 1.2 apart and the areas 0.6 wide, so there is a gap between the two gears. The
// drag in dragScript starts near the first centre (0.3), passes about half way (0.9) and ends near
// the second (1.5).
Gears placeGears(engine::World& world) {
    auto add = [&](const char* name, engine::Vec3 at) {
        auto object = world.createObject(name);
        object->setPosition(at);
        object->addComponent<engine::TouchArea>().size = {0.6f, 0.6f};
        return &object->addComponent<TouchLog>();
    };
    return {add("gear", {0.32f, -1.34f, 0}), add("other", {1.52f, -1.34f, 0})};
}

// A press on one gear, a drag onto its neighbour and a release there.
engine::InputScript dragScript() {
    // Frame 3 has no line on purpose for the expected lists: a pointer that is down but does not
    // move must still count as held.
    std::string error;
    auto script = engine::InputScript::parse(
        "0 press 0.3 -1.3\n"
        "1 move 0.9 -1.3\n"
        "2 move 1.5 -1.3\n"
        "4 release 1.5 -1.3\n",
        error);
    EXPECT_TRUE(script) << error;
    return *script;
}
// The script's last event is in frame 4, so frames 0 to 5 are six and the last one shows that
// nothing follows the release.
constexpr int kScriptFrames = 6;

class WindowBackend : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the next lines would use an engine that was never made.
        if (HasFatalFailure()) {
            return;
        }
        // The window system's own events about the new window (the pointer entering it) come first.
        engine().run(3);
    }

    // The window system takes a few frames to change the window's mode.
    void stepUntilFullScreen(bool full) {
        // Gives up after 60 frames without failing by itself, so the caller has to check the mode
        // afterwards.
        for (int frame = 0; frame < 60 && engine().backend().fullScreen() != full; ++frame) {
            engine().step();
        }
        engine().run(3);
    }

    // Plays the script as a player's mouse would, frame by frame.
    void playWithMouse(const engine::InputScript& script, int frames) {
        // The events of a frame are injected before its step, so frame N of the script takes
        // effect in step N, as the comparison with the headless backend needs.
        for (int frame = 0; frame < frames; ++frame) {
            for (const auto& event : script.eventsAt(frame)) {
                const engine::Vec2 at = windowPoint({event.point.x, event.point.y, 0});
                using Kind = engine::InputScript::Event::Kind;
                if (event.kind == Kind::Press) {
                    events::mouseDown(at);
                } else if (event.kind == Kind::Move) {
                    events::mouseMove(at);
                } else if (event.kind == Kind::Release) {
                    events::mouseUp(at);
                }
            }
            engine().step();
        }
    }
};

// Only the proportions of the window are checked, 540 / 960 = 0.5625, and not its size in pixels,
// which may differ from that of the game's screen.
TEST_F(WindowBackend, OpensAPortraitWindowLetterboxedToTheGameScreen) {
    EXPECT_EQ(window->screenSize(), (engine::Vec2{540, 960}));
    const engine::Vec2 size = window->windowSize();
    ASSERT_GT(size.y, 0);
    EXPECT_NEAR(size.x / size.y, 540.0f / 960.0f, 0.01f);
    EXPECT_FALSE(window->headless());
}

// The touch belongs to the object that was pressed: frame 0 gives "down", frames 1 to 3 "held" and
// frame 4 "up", although the pointer is over the other gear by then. The other gear hears nothing.
TEST_F(WindowBackend, MouseTouchesReachThePressedObjectAsOnTheHeadlessBackend) {
    const Gears gears = placeGears(world());
    playWithMouse(dragScript(), kScriptFrames);
    const std::vector<std::string> expected{"down", "held", "held", "held", "up"};
    EXPECT_EQ(gears.picked->touches, expected);
    EXPECT_TRUE(gears.other->touches.empty());

    // The same script on the headless backend.
    run.reset();
    // The window's engine is gone by now, and with it the first pair of gears, which is why their
    // logs are compared above. Both backends are held to the same expected list.
    testing_support::TestEngine headless;
    const Gears replayed = placeGears(headless.world());
    headless.engine().setInputScript(dragScript());
    headless.step(kScriptFrames);
    EXPECT_EQ(replayed.picked->touches, expected);
    EXPECT_TRUE(replayed.other->touches.empty());
}

// A round trip: windowPoint turns the scene point into a window position, the backend has to undo
// the letterbox and the downward y of the window, and the camera turns the result back into a
// scene point. The tolerance of 0.02 leaves room for rounding to whole window pixels.
TEST_F(WindowBackend, MousePositionBecomesTheScreenPointFromTheBottomLeft) {
    events::mouseDown(windowPoint({1.25f, -2.0f, 0}));
    engine().step();
    const engine::Vec3 scene = engine::Camera::main(world())->screenToWorld(
        {engine().input().pointerScreen().x, engine().input().pointerScreen().y, 0});
    EXPECT_NEAR(scene.x, 1.25f, 0.02f);
    EXPECT_NEAR(scene.y, -2.0f, 0.02f);
    EXPECT_TRUE(engine().input().pointerDown());
    events::mouseUp(windowPoint({1.25f, -2.0f, 0}));
    engine().step();
    EXPECT_FALSE(engine().input().pointerDown());
}

TEST_F(WindowBackend, FingerTouchesWorkLikeTheMouse) {
    const Gears gears = placeGears(world());
    const engine::Vec2 at = windowPoint({0.3f, -1.3f, 0});
    // SDL gives finger positions as shares of the window from 0 to 1, not in pixels, so the point
    // is divided by the window's size.
    const engine::Vec2 share{at.x / window->windowSize().x, at.y / window->windowSize().y};
    events::finger(engine::PointerEvent::Type::Press, share);
    engine().step();
    events::finger(engine::PointerEvent::Type::Press, {0.9f, 0.9f}, 2);  // a second finger is not a touch
    engine().step();
    events::finger(engine::PointerEvent::Type::Release, share);
    engine().step();
    // The step with the second finger adds just the "held" of the first one; a second "down" or an
    // early "up" would mean that the two fingers were mixed up.
    EXPECT_EQ(gears.picked->touches, (std::vector<std::string>{"down", "held", "up"}));
}

// All the keys and the text are injected before a single step, so they must arrive together
// without one displacing another. The close button is sent separately, to show that Escape and
// Back alone do not ask the engine to quit.
TEST_F(WindowBackend, KeysTextAndTheCloseButtonReachTheEngine) {
    events::key(engine::Key::Escape);
    events::key(engine::Key::Back);
    events::key(engine::Key::Enter, true);  // a held Enter does not repeat
    events::text("ab");
    engine().step();
    EXPECT_TRUE(engine().input().keyPressed(engine::Key::Escape));
    EXPECT_TRUE(engine().input().keyPressed(engine::Key::Back));
    EXPECT_FALSE(engine().input().keyPressed(engine::Key::Enter));
    EXPECT_EQ(engine().input().typedText(), "ab");
    EXPECT_FALSE(engine().quitRequested());
    events::window(events::Window::Close);
    engine().step();
    EXPECT_TRUE(engine().quitRequested());
}

// Each row: what the player does, and the key the game reads.
struct PadPress {
    // The mapping is not one to one: B and Start both give Escape.
    events::PadButton button;
    engine::Key key;
};

// A gamepad plugged in while the game runs is the keys; pulled out and in again it still is.
TEST_F(WindowBackend, AGamepadPluggedInAndOutWhileRunningPressesKeys) {
    const std::vector<PadPress> presses = {{events::PadButton::Up, engine::Key::Up},
                                           {events::PadButton::Down, engine::Key::Down},
                                           {events::PadButton::Left, engine::Key::Left},
                                           {events::PadButton::Right, engine::Key::Right},
                                           {events::PadButton::A, engine::Key::Enter},
                                           {events::PadButton::B, engine::Key::Escape},
                                           {events::PadButton::Start, engine::Key::Escape},
                                           {events::PadButton::RightShoulder, engine::Key::Tab},
                                           {events::PadButton::LeftShoulder, engine::Key::BackTab}};
    // The second round repeats everything with a newly plugged pad, which fails if the first one
    // left a stale handle or a stick position behind.
    for (int plugging = 0; plugging < 2; ++plugging) {
        std::string error;
        ASSERT_TRUE(events::plugGamepad(error)) << error;
        engine().step();
        for (const auto& press : presses) {
            events::gamepadButton(press.button, true);
            engine().step();
            EXPECT_TRUE(engine().input().keyPressed(press.key)) << static_cast<int>(press.button);
            events::gamepadButton(press.button, false);
            // The key is expected in the step of the press alone; the step after the release must
            // no longer show it.
            engine().step();
            EXPECT_FALSE(engine().input().keyPressed(press.key)) << "a press is one key";
        }
        // The stick points once as it passes half way, and again only after coming back to the middle.
        events::gamepadStick(0.8f, 0);
        engine().step();
        EXPECT_TRUE(engine().input().keyPressed(engine::Key::Right));
        events::gamepadStick(0.9f, 0);
        engine().step();
        EXPECT_FALSE(engine().input().keyPressed(engine::Key::Right));
        // Back in the middle, the stick may point again. The next push, y at -0.8, is upwards
        // because the stick's y axis grows downwards.
        events::gamepadStick(0, 0);
        engine().step();
        events::gamepadStick(0, -0.8f);
        engine().step();
        EXPECT_TRUE(engine().input().keyPressed(engine::Key::Up));
        events::gamepadStick(0, 0);
        events::unplugGamepad();
        engine().step();
        // The button event comes after the pad has gone, so it must not turn into Enter.
        events::gamepadButton(events::PadButton::A, true);
        engine().step();
        EXPECT_FALSE(engine().input().keyPressed(engine::Key::Enter))
            << "nothing is left of a pad pulled out";
    }
}

// F11 (or Alt+Enter) turns full screen on and off; the choice is stored, and the next start puts it back.
TEST_F(WindowBackend, FullScreenByKeyIsKeptForTheNextStart) {
    // The fixture's engine starts without the keeper, so the test starts it before the first key
    // press; the stored choice is checked after each change.
    app::PlayerChoicesKeeper::startOn(engine());
    ASSERT_FALSE(engine().backend().fullScreen());
    events::key(engine::Key::FullScreen);
    stepUntilFullScreen(true);
    EXPECT_TRUE(engine().backend().fullScreen());
    EXPECT_TRUE(player_choices::fullScreen());
    // The whole game's screen is in the window, in its own proportions.
    const engine::Letterbox box = window->letterbox();
    const engine::Vec2 size = window->windowSize();
    // The half pixel allows for rounding when the letterbox is fitted to the window.
    EXPECT_LE(box.origin().x + box.size().x, size.x + 0.5f);
    EXPECT_LE(box.origin().y + box.size().y, size.y + 0.5f);
    EXPECT_NEAR(box.size().x / box.size().y, 540.0f / 960.0f, 0.01f);

    events::key(engine::Key::FullScreen);
    stepUntilFullScreen(false);
    EXPECT_FALSE(engine().backend().fullScreen());
    EXPECT_FALSE(player_choices::fullScreen());
    player_choices::setFullScreen(true);
    // The stored choice is set to true and the window is then put back by hand, so the two
    // disagree. Only then does full screen after apply prove that the choice was read and acted
    // on.
    engine().backend().setFullScreen(false);
    player_choices::apply(engine());
    EXPECT_TRUE(engine().backend().fullScreen()) << "the stored choice is put into effect at the start";
    player_choices::setFullScreen(false);
}

// Losing focus and being minimised overlap, as do being restored and gaining focus. Each pair is
// injected before one step and must give one notice, not two.
TEST_F(WindowBackend, LosingFocusAndMinimisingPauseOnceAndComingBackResumesOnce) {
    auto& log = world().createObject("Listener")->addComponent<PauseLog>();
    engine().step();
    events::window(events::Window::FocusLost);
    events::window(events::Window::Minimized);
    engine().step();
    EXPECT_EQ(log.pauses, (std::vector<bool>{true}));
    events::window(events::Window::Restored);
    events::window(events::Window::FocusGained);
    engine().step();
    EXPECT_EQ(log.pauses, (std::vector<bool>{true, false}));
}

// No mouse release is ever injected, so the "up" can only come from losing focus. The second step
// afterwards shows that no "held" follows it.
TEST_F(WindowBackend, GoingToTheBackgroundMidTouchEndsTheTouch) {
    const Gears gears = placeGears(world());
    events::mouseDown(windowPoint({0.3f, -1.3f, 0}));
    engine().step();
    events::window(events::Window::FocusLost);
    engine().step();
    engine().step();
    EXPECT_EQ(gears.picked->touches, (std::vector<std::string>{"down", "up"}));
}

TEST_F(WindowBackend, PlaysAndStopsSoundOnTheDevice) {
    auto tone = app::ToneSynth::tone("beep", 440, 2.0f);
    ASSERT_TRUE(tone);
    auto& audio = engine().backend().audio();
    // The tone lasts two seconds, so it is still sounding at the check right after play and the
    // silence after stop is due to stop.
    const int voice = audio.play(tone, 0.5f, true);
    EXPECT_TRUE(audio.playing(voice));
    audio.stop(voice);
    EXPECT_FALSE(audio.playing(voice));
    // A clip without samples has nothing to sound, so its voice is never seen playing.
    auto silent = std::make_shared<engine::AudioClip>();
    silent->name = "nothing";
    EXPECT_FALSE(audio.playing(audio.play(silent, 1, false)));
    // A copy of the working tone in which only the name and the sample rate differ, so the refusal
    // must come from the rate. The log has to name the clip and the reason.
    auto broken = std::make_shared<engine::AudioClip>(*tone);
    broken->name = "broken";
    broken->sampleRate = 0;
    EXPECT_FALSE(audio.playing(audio.play(broken, 1, false)));
    EXPECT_TRUE(logStartsWith(engine().log(), "sound \"broken\" is not played: its sample rate 0"));
}

// Does not use the fixture, because the sound driver has to be missing while the backend is being
// created. It therefore sets up the quiet SDL variables and a display of its own.
TEST(WindowBackendWithoutSound, FallsBackToSilence) {
    useQuietSdl();
    testing_support::VirtualDisplay display;
    ASSERT_TRUE(display.ready()) << display.error();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    // The variable is wrong only around this call and is put back at once, before anything can
    // fail, so that later tests in the same program get the dummy driver again.
    auto backend = engine::createWindowBackend(error);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(backend) << error;
    EngineWith run(std::move(backend));
    run.engine->step();
    auto& audio = run.engine->backend().audio();
    const int voice = audio.play(app::ToneSynth::tone("beep", 440, 0.5f), 1, false);
    // Without a device, play still hands out a voice other than 0 and records the sound in the
    // history; the voice is just not playing. Code that plays sounds needs no separate path for
    // silence.
    EXPECT_NE(voice, 0);
    EXPECT_FALSE(audio.playing(voice));
    EXPECT_EQ(audio.history().size(), 1u);
    EXPECT_TRUE(logStartsWith(run.engine->log(), "no sound device"));
}

}  // namespace

namespace {

// The width and height that a PNG file's header gives.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    // The first 24 bytes are enough: the width is at byte 16 and the height at byte 20, four bytes
    // each with the highest first. The bytes 0, 0, 2, 208 give 2 * 256 + 208 = 720. The buffer
    // starts as zeros, so a file that cannot be opened gives 0 by 0 and matches none of the
    // expected sizes.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto at = [&](int from) {
        return (header[from] << 24) | (header[from + 1] << 16) | (header[from + 2] << 8) | header[from + 3];
    };
    return {at(16), at(20)};
}

TEST_F(WindowBackend, DrawsItsFrameAtTheWindowsOwnPixelsAndFollowsAResize) {
    SDL_Window* shown = nullptr;
    // The backend's window is looked up through SDL itself: ids 1 to 15 are tried and the first
    // that belongs to a window is taken.
    for (Uint32 id = 1; id < 16 && shown == nullptr; ++id) {
        shown = SDL_GetWindowFromID(id);
    }
    ASSERT_NE(shown, nullptr);
    testing_support::TempDir shots;
    struct Case {
        int width, height;
        std::pair<int, int> frame;
    };
    // A larger window gets a larger frame, not a scaled one; a smaller one keeps the game's own size.
    for (const Case& c :
         {Case{720, 1280, {720, 1280}}, Case{540, 960, {540, 960}}, Case{270, 480, {540, 960}}}) {
        SDL_SetWindowSize(shown, c.width, c.height);
        // A new size arrives as an event, so a few frames run before the picture is taken.
        engine().run(5);
        const auto file = shots.path() / (std::to_string(c.width) + ".png");
        ASSERT_TRUE(engine().backend().screenshot(file));
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(shown, &width, &height);
        // The display may refuse the size asked for, and then the expected frame means nothing.
        // The skip ends the whole test, including the cases that are left.
        if (width != c.width || height != c.height) {
            GTEST_SKIP() << "the display gave the window " << width << "x" << height;
        }
        EXPECT_EQ(pngSize(file), c.frame) << c.width << "x" << c.height;
    }
}

}  // namespace
