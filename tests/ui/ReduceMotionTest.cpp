// Reduce motion, effect by effect: what it removes, what it shortens and what it leaves as it is. Each effect
// plays for two seconds with the setting off and again on; the table says what must become of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/GearView.h"
#include "engine/Animator.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "support/BoardPicture.h"
#include "support/TestEngine.h"
#include "ui/GUISizePingPong.h"
#include "ui/ScorePopup.h"
#include "ui/rotate.h"

using testing_support::TestEngine;

namespace {

// Measures each effect twice, once with full motion and once reduced, and compares the two
// numbers. Each row of the table pairs a measuring function with the outcome it must have, and a
// single parameterised test runs them all. The functions return either the number of frames an
// effect was seen or the size of its movement, so 0 means that nothing showed or nothing moved.
// Every measurement gets its own engine, so nothing carries over between the two runs.
enum class Becomes { Removed, Shorter, Steady, Unchanged };

// Plays the effect on a fresh engine and answers how much of it there was: frames shown, how far it moved.
using Measure = std::function<float(TestEngine&)>;

struct Effect {
    const char* name;
    Measure measure;
    Becomes becomes;
};

// Steps first and looks afterwards, so the frame in which the effect was started is not counted.
// The result cannot exceed the window: an effect seen for 30 of the 120 frames gives 30, and one
// that outlasts them gives 120.
float framesWhile(TestEngine& test, const std::function<bool()>& showing, int frames = 120) {
    float count = 0;
    for (int frame = 0; frame < frames; ++frame) {
        test.step();
        count += showing() ? 1.0f : 0.0f;
    }
    return count;
}

// Only the pointer is captured, so the trigger's name must outlive the returned function, as a
// string literal does.
Measure animatorTrigger(const char* trigger) {
    return [trigger](TestEngine& test) {
        auto object = test.world().createObject("Shaken");
        auto& animator = object->addComponent<engine::Animator>();
        test.step();
        animator.setTrigger(trigger);
        EXPECT_EQ(animator.triggers().size(), 1u) << "the trigger is kept either way";
        // An animation counts as showing for as long as the animator has a current trigger. With
        // reduced motion the trigger is still recorded but must never become current.
        return framesWhile(test, [&] { return !animator.currentTrigger().empty(); });
    };
}

float pingPong(TestEngine& test) {
    auto object = test.world().createObject("Title");
    object->addComponent<GUISizePingPong>();
    float furthest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        test.step();
        // Keeps the greatest distance from normal size and not the last one, because a pulse may
        // be back at 1 when the window ends. A scale of 1.2 or 0.8 counts as 0.2.
        furthest = std::max(furthest, std::abs(object->localScale().x - 1.0f));
    }
    return furthest;
}

float spin(TestEngine& test) {
    auto object = test.world().createObject("Gear");
    object->addComponent<rotate>();
    test.step(120);
    // The sign is dropped, so a turn in either direction counts as movement.
    return std::abs(object->localRotation());
}

float burst(TestEngine& test) {
    auto object = test.world().createObject("Burst");
    auto& effect = object->addComponent<engine::ParticleEffect>();
    test.step();
    effect.play();
    return framesWhile(test, [&] { return effect.playing(); });
}

float scoreNumberFrames(TestEngine& test) {
    ScorePopup::show(test.world(), {0, 0, 0}, 30);
    return framesWhile(test, [&] { return static_cast<bool>(test.world().find("ScorePopup")); });
}

// The number is shown at height 0, so the highest position seen is the rise itself. It is looked
// up afresh in each frame because it may vanish before the two seconds are over, and the maximum
// survives that.
float scoreNumberRise(TestEngine& test) {
    ScorePopup::show(test.world(), {0, 0, 0}, 30);
    float highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        test.step();
        if (auto popup = test.world().find("ScorePopup")) {
            highest = std::max(highest, popup->position().y);
        }
    }
    return highest;
}

// How much the hint's mark changes size after it has grown: a pulse keeps changing, a steady mark not.
float hintPulse(TestEngine& test) {
    testing_support::BoardScene scene(test);
    auto view = scene.makeGear("1r")->getGearView();
    view->playScaleInOutAnimation();
    // Lets the mark finish growing first; the growth would otherwise count as a change of size
    // even for a steady mark.
    test.step(60);
    // Both start outside the sizes expected, so the first frame sets them. A mark that holds its
    // size leaves them equal and gives 0.
    float low = 10;
    float high = 0;
    for (int frame = 0; frame < 180; ++frame) {
        test.step();
        EXPECT_TRUE(view->isPulsing()) << "the hint lasts as long either way";
        low = std::min(low, view->object().localScale().x);
        high = std::max(high, view->object().localScale().x);
    }
    return high - low;
}

// A gear's own motion: entering its cell from above takes half a second, whatever the setting.
float gearSlide(TestEngine& test) {
    testing_support::BoardScene scene(test);
    auto gear = scene.makeGear("1r");
    auto view = gear->getGearView();
    view->setInitialPosition(2, 4);
    // The window of 60 frames is twice the half second of the slide, so a slide that took longer
    // would be counted as longer and not cut off at its usual end.
    return framesWhile(
        test, [&] { return view->isAnimating(); }, 60);
}

class ReduceMotion : public ::testing::TestWithParam<Effect> {};

TEST_P(ReduceMotion, TakesAwayOrShortensOnlyWhatIsForEffect) {
    const Effect& effect = GetParam();
    float full = 0;
    float reduced = 0;
    {
        TestEngine test;
        full = effect.measure(test);
    }
    {
        TestEngine test;
        // Set before the effect is created, so it holds from the very first frame.
        test.engine().motion().setReduced(true);
        reduced = effect.measure(test);
    }
    // An effect that never showed would measure 0 both times and pass as removed without proving
    // anything.
    ASSERT_GT(full, 0) << "the effect shows with full motion";
    switch (effect.becomes) {
        // Both expect 0 but mean different things: a removed effect is not seen or does not move,
        // while the steady hint is still there and only keeps its size.
        case Becomes::Removed:
        case Becomes::Steady:
            EXPECT_EQ(reduced, 0) << "full motion: " << full;
            break;
        case Becomes::Shorter:
            EXPECT_GT(reduced, 0);
            // Shorter means half at most: an effect seen for 60 frames may last no more than 30,
            // and it still has to appear.
            EXPECT_LE(reduced, full * 0.5f);
            break;
        case Becomes::Unchanged:
            // Exact equality is fair here because the one unchanged effect is measured in whole
            // frames, which a float holds exactly.
            EXPECT_EQ(reduced, full);
            break;
    }
}

// The score number has two rows because reduced motion treats it in two ways: it no longer rises,
// and it stays for a shorter time.
INSTANTIATE_TEST_SUITE_P(
    Effects, ReduceMotion,
    ::testing::Values(Effect{"ShakeOfAChangingGear", animatorTrigger("shake"), Becomes::Removed},
                      Effect{"SwellOfTheRobotsFace", animatorTrigger("happy"), Becomes::Removed},
                      Effect{"PulseOfAHudElement", pingPong, Becomes::Removed},
                      Effect{"TurningGearOfTheHud", spin, Becomes::Removed},
                      Effect{"RiseOfTheScoreNumber", scoreNumberRise, Becomes::Removed},
                      Effect{"ScoreNumber", scoreNumberFrames, Becomes::Shorter},
                      Effect{"BurstOfARemovedGear", burst, Becomes::Shorter},
                      Effect{"HintPulse", hintPulse, Becomes::Steady},
                      Effect{"GearEnteringItsCell", gearSlide, Becomes::Unchanged}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
