// The small decorative effects: a flash that hides itself, a turning gear and a breathing element.
#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "support/TestEngine.h"
#include "ui/DeactivateInTime.h"
#include "ui/GUISizePingPong.h"
#include "ui/rotate.h"

namespace {

// Attaches three decorative components to bare scene objects, steps the test engine and reads back
// the active flag, rotation or scale. The flash checks bracket the moment of hiding with a reading
// on either side, so they do not hang on an exact frame. The pulse checks wait for changes of
// scale instead of counting frames, then judge the whole series.
class Effects : public ::testing::Test {
protected:
    testing_support::TestEngine test;
};

TEST_F(Effects, DeactivateInTimeHidesItsObjectASecondAfterEachShowing) {
    auto flash = test.world().createObject("Flash");
    flash->addComponent<DeactivateInTime>();
    test.stepSeconds(0.8f);
    EXPECT_TRUE(flash->activeSelf());
    test.stepSeconds(0.4f);
    EXPECT_FALSE(flash->activeSelf());

    flash->setActive(true);
    test.stepSeconds(0.8f);
    EXPECT_TRUE(flash->activeSelf()) << "every showing lasts its full second";
    test.stepSeconds(0.4f);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(Effects, DeactivateInTimeShownAgainSoonAfterIsNotCutShort) {
    auto flash = test.world().createObject("Flash");
    flash->addComponent<DeactivateInTime>();
    test.stepSeconds(0.5f);
    // A countdown left from the first showing would end at 1.0 s, half a second into the second
    // one. The reading 0.8 s into the second showing would catch it.
    flash->setActive(false);
    flash->setActive(true);
    test.stepSeconds(0.8f);
    EXPECT_TRUE(flash->activeSelf());
    test.stepSeconds(0.4f);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(Effects, RotateTurnsThirtyDegreesASecondAboutItsOwnPosition) {
    auto gear = test.world().createObject("Gear");
    gear->setLocalPosition({1.5f, -2.0f, 0});
    gear->setLocalRotation(10);
    gear->addComponent<rotate>();
    test.stepSeconds(2);
    // From 10 degrees, two seconds at 30 degrees each give 70; the tolerance of one degree absorbs
    // a frame more or less.
    EXPECT_NEAR(gear->localRotation(), 70, 1.0f);
    EXPECT_EQ(gear->localPosition(), (engine::Vec3{1.5f, -2.0f, 0}));
}

// Steps until the element's scale changes and answers the new x scale.
float nextScale(testing_support::TestEngine& test, engine::SceneObject& element) {
    const float before = element.localScale().x;
    EXPECT_TRUE(test.stepUntil([&] { return element.localScale().x != before; }, 120));
    return element.localScale().x;
}

TEST_F(Effects, PingPongShrinksFirstTurnsAtItsMinimumAndAtFullSize) {
    auto element = test.world().createObject("Title");
    element->setLocalScale({0.8f, 0.8f, 0.8f});
    auto& pulse = element->addComponent<GUISizePingPong>();
    pulse.minScale = {0.7f, 0.7f, 0.7f};
    test.step();
    EXPECT_NEAR(element->localScale().x, 0.79f, 1e-4f) << "the first step shrinks";

    std::vector<float> scales{element->localScale().x};
    // From 0.79, nine changes of 0.01 reach 0.7, thirty more reach 1.0, thirty go back to 0.7 and
    // the last eleven grow again. The 80 changes therefore cover both limits.
    for (int i = 0; i < 80; ++i) {
        scales.push_back(nextScale(test, *element));
    }
    float lowest = 1;
    float highest = 0;
    int turns = 0;
    for (std::size_t i = 1; i + 1 < scales.size(); ++i) {
        lowest = std::min(lowest, scales[i]);
        highest = std::max(highest, scales[i]);
        // Two neighbouring differences with opposite signs give a negative product, which marks a
        // turn. The loop skips both ends because a turn needs a sample on each side.
        const bool turned = (scales[i] - scales[i - 1]) * (scales[i + 1] - scales[i]) < 0;
        turns += turned ? 1 : 0;
        EXPECT_NEAR(std::abs(scales[i + 1] - scales[i]), GUISizePingPong::kStep, 1e-4f);
    }
    EXPECT_NEAR(lowest, 0.7f, 0.011f);
    EXPECT_NEAR(highest, 1.0f, 0.011f) << "the upper turn is full size, not the scale at start";
    EXPECT_GE(turns, 2);
}

TEST_F(Effects, PingPongCarriesOnAfterBeingHiddenAndShown) {
    auto element = test.world().createObject("Title");
    element->addComponent<GUISizePingPong>();
    test.stepSeconds(0.3f);
    element->setActive(false);
    test.step();
    const float hidden = element->localScale().x;
    element->setActive(true);
    // Still shrinking when hidden, the element must go on down from that size; a restart from a
    // larger scale would fail here.
    EXPECT_LT(nextScale(test, *element), hidden);
}

}  // namespace
