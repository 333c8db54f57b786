// The robot's reactions: the face and the sound for each of the game-play mode's three expression events.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/Backend.h"
#include "engine/Image.h"
#include "support/TestEngine.h"
#include "ui/ExpressionsManager.h"
#include "ui/HudTestSupport.h"

namespace {

// Raises each expression event on a game-play mode and checks what the robot in the HUD does with
// it. A row of the table holds the event's raiser and the expected trigger and clip, and each test
// runs once per row. The fixture builds the HUD and subscribes the robot before a test raises
// anything. Results are read from the animator's trigger list, the audio history and the face's
// sprite.
struct Reaction {
    const char* name;
    void (*raise)(ObjectiveGamePlayMode&);
    const char* trigger;
    const char* clip;
};

class Expressions : public ::testing::TestWithParam<Reaction> {
protected:
    Expressions() {
        hud_test::registerTemplates(test);
        auto modeObject = test.world().createObject("IGamePlayMode");
        mode = &modeObject->addComponent<ObjectiveGamePlayMode>();
        hud = test.engine().resources().instantiate("GamePlayUI");
        robot = hud->getComponentInChildren<ExpressionsManager>();
        // The robot hears only a mode it has been subscribed to, so this comes before any event is
        // raised.
        robot->subscribeForExpressions(*mode);
        test.step();
    }

    std::size_t soundsPlayed(const std::string& clip) {
        std::size_t count = 0;
        for (const auto& played : test.engine().backend().audio().history()) {
            count += played.clip == clip ? 1 : 0;
        }
        return count;
    }
    const engine::Animator& animator() const { return *robot->object().getComponent<engine::Animator>(); }

    // Declared before the engine, so it is destroyed after it: the program-wide flags are put back
    // once the engine's teardown is over.
    hud_test::ProgramState state;
    testing_support::TestEngine test;
    ObjectiveGamePlayMode* mode = nullptr;
    engine::Ref<engine::SceneObject> hud;
    engine::Ref<ExpressionsManager> robot;
};

TEST_P(Expressions, FaceAndSoundFollowTheEvent) {
    // The HUD already exists when the settings are stored, so the sound setting has to be read
    // when the event arrives.
    hud_test::storeSettings(0, 0, 1, 1);
    GetParam().raise(*mode);
    // The trigger is expected straight after the raise, with no step between. The size is asserted
    // because back() on an empty list is undefined.
    ASSERT_EQ(animator().triggers().size(), 1u);
    EXPECT_EQ(animator().triggers().back().trigger, GetParam().trigger);
    EXPECT_EQ(soundsPlayed(GetParam().clip), 1u);
}

TEST_P(Expressions, WithSoundOffTheFaceStillChangesSilently) {
    hud_test::storeSettings(0, 0, 0, 1);
    GetParam().raise(*mode);
    ASSERT_EQ(animator().triggers().size(), 1u);
    EXPECT_EQ(animator().triggers().back().trigger, GetParam().trigger);
    EXPECT_EQ(soundsPlayed(GetParam().clip), 0u);
}

TEST_P(Expressions, TheRobotShowsTheFaceAndThenCalmsDown) {
    hud_test::storeSettings(0, 0, 0, 1);
    auto face = robot->object().findChild("Face")->getComponent<engine::Image>();
    // The resting sprite is remembered first, as it is what the face must return to after two
    // seconds.
    const auto calm = face->sprite;
    GetParam().raise(*mode);
    test.step();
    EXPECT_NE(face->sprite, calm);
    EXPECT_EQ(face->sprite, test.engine().resources().sprite(std::string("Robo/Face") + GetParam().name));
    test.stepSeconds(2);
    EXPECT_EQ(face->sprite, calm);
}

// Lambdas without captures convert to the plain function pointer in the row. Happy and excited
// share one clip, so only the trigger and the face tell them apart. The row's name is also the end
// of the sprite's path and the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Events, Expressions,
    ::testing::Values(
        Reaction{"Sad", [](ObjectiveGamePlayMode& m) { m.sad.raise(); }, "sad", "Robo/Sad"},
        Reaction{"Happy", [](ObjectiveGamePlayMode& m) { m.happy.raise(); }, "happy", "Robo/Happy"},
        Reaction{"Excited", [](ObjectiveGamePlayMode& m) { m.excited.raise(); }, "excited", "Robo/Happy"}),
    [](const ::testing::TestParamInfo<Reaction>& event) { return std::string(event.param.name); });

}  // namespace
