/*
 * Places named boxes in an empty test world, casts rays among them and compares the name of the
 * area that was hit. The default boxes are 0.6 wide and stand 0.64 apart, like the cells of the
 * tile board, so there is a narrow gap between neighbours.
 */
#include <gtest/gtest.h>

#include "engine/Raycast.h"
#include "engine/SceneObject.h"
#include "engine/TouchArea.h"
#include "engine/World.h"
#include "support/TestEngine.h"

namespace {

class Raycast : public ::testing::Test {
protected:
    engine::SceneObject& box(const char* name, engine::Vec3 at, engine::Vec2 size = {0.6f, 0.6f}) {
        auto object = test.world().createObject(name);
        object->setPosition(at);
        object->addComponent<engine::TouchArea>().size = size;
        return *object;
    }
    // No hit reads as "none", so a test compares names without handling a null area. The pointer
    // stays good while the object lives.
    const char* hit(engine::Vec2 from, engine::Vec2 direction, float maxDistance = 100) {
        auto area = engine::raycast(test.world(), from, direction, maxDistance);
        return area ? area->object().name().c_str() : "none";
    }
    testing_support::TestEngine test;
};

TEST_F(Raycast, FindsTheNearestAreaButNotTheOneItStartsIn) {
    box("self", {0, 0, 0});
    box("near", {0.64f, 0, 0});
    box("far", {1.28f, 0, 0});
    box("above", {0, 0.64f, 0});
    EXPECT_STREQ(hit({0, 0}, {1, 0}), "near");
    EXPECT_STREQ(hit({0, 0}, {0, 1}), "above");
    EXPECT_STREQ(hit({0, 0}, {-1, 0}), "none");
    EXPECT_STREQ(hit({0, 0}, {0, -1}), "none");
    // This ray starts inside "near", so that box is left out now and the next one is found.
    EXPECT_STREQ(hit({0.64f, 0}, {1, 0}), "far");
    // With boxes centred on their positions, "near" begins at 0.64 - 0.3 = 0.34, past the limit of
    // 0.2.
    EXPECT_STREQ(hit({0, 0}, {1, 0}, 0.2f), "none") << "beyond the distance";
    EXPECT_STREQ(hit({0, 0}, {0, 0}), "none") << "no direction, no ray";
}

TEST_F(Raycast, SkipsInactiveAreasAndFollowsScale) {
    auto& hidden = box("hidden", {0.64f, 0, 0});
    box("behind", {1.28f, 0, 0});
    // The hidden box still stands between the start and "behind", so a hit on it would show up as
    // the wrong name.
    hidden.setActive(false);
    EXPECT_STREQ(hit({0, 0}, {1, 0}), "behind");
    auto& wide = box("wide", {0, 2, 0}, {0.2f, 0.2f});
    // Scaled, the area is 0.2 * 20 = 4 wide and reaches x = 2. Unscaled it would end at 0.1, and
    // the ray at x = 1.5 would miss.
    wide.setLocalScale({20, 1, 1});
    EXPECT_STREQ(hit({1.5f, 0}, {0, 1}), "wide");
}

}  // namespace
