#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "support/TestEngine.h"

namespace {

// The engine's camera frames the board: every cell (0.6 units wide, centres x -2.08 to 2.12 and y -2.54 to
// 1.66) and the row where new gears enter (y 2.26), with room above and below for the heads-up display.
TEST(MainCamera, ShowsTheWholeBoardWithRoomForTheDisplay) {
    testing_support::TestEngine test;
    auto camera = engine::Camera::main(test.world());
    ASSERT_TRUE(camera);
    const engine::Vec3 bottomLeft = camera->worldToScreen({-2.08f - 0.3f, -2.54f - 0.3f, 0});
    const engine::Vec3 topRight = camera->worldToScreen({2.12f + 0.3f, 2.26f + 0.3f, 0});
    EXPECT_GT(bottomLeft.x, 0);
    EXPECT_LT(topRight.x, 540);
    EXPECT_GT(bottomLeft.y, 150) << "room below the board";
    EXPECT_LT(topRight.y, 960 - 150) << "room above the entry row";
}

}  // namespace
