/*
 * Checks the list of things to draw that DrawList::build makes from a world, without painting
 * anything. Each item carries its component, a transform from running animations and an optional
 * clip rectangle, and the items stand in drawing order, from back to front. The tests set up small
 * worlds, step the engine where an animation has to advance, and build the list afresh each time
 * they look at it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/ClipArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/sdl/DrawList.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

std::vector<std::string> drawnNames(const engine::World& world) {
    std::vector<std::string> names;
    for (const auto& item : engine::DrawList::build(world)) {
        names.push_back(item.component->object().name());
    }
    return names;
}

// The sprite has no pixels, since these tests look only at order, transform and clip. The returned
// reference belongs to an object owned by the world of the given engine.
engine::SpriteRenderer& addSprite(TestEngine& test, const std::string& name, engine::Vec3 at, int order = 0) {
    auto object = test.world().createObject(name);
    object->setPosition(at);
    auto& renderer = object->addComponent<engine::SpriteRenderer>();
    renderer.sprite = std::make_shared<engine::Sprite>();
    renderer.sortingOrder = order;
    return renderer;
}

TEST(DrawList, SceneByDepthThenOrderThenHierarchyAndCanvasWidgetsAfterIt) {
    TestEngine test;
    auto canvas = test.world().createObject("Hud");
    canvas->addComponent<engine::Canvas>().sortingOrder = 2;
    canvas->createChild("score")->addComponent<engine::Label>();
    auto popup = test.world().createObject("Popup");
    popup->addComponent<engine::Canvas>().sortingOrder = 1;
    popup->createChild("panel")->addComponent<engine::Image>();
    addSprite(test, "near", {0, 0, -1});
    addSprite(test, "far", {0, 0, 3});
    addSprite(test, "raised", {0, 0, 0}, 5);
    addSprite(test, "first", {0, 0, 0});
    addSprite(test, "second", {0, 0, 0});
    test.world().createObject("sceneText")->addComponent<engine::Label>().sortingOrder = 1;
    // Greater z comes first: far at 3, then the objects at 0, then near at -1. Within z 0 the
    // sorting order decides, with first and second at 0 in order of creation, sceneText at 1 and
    // raised at 5; raised still stays behind near. Canvas widgets follow by their canvas's order,
    // so panel (1) precedes score (2) although Hud was created first.
    EXPECT_EQ(drawnNames(test.world()), (std::vector<std::string>{"far", "first", "second", "sceneText",
                                                                  "raised", "near", "panel", "score"}));
}

TEST(DrawList, ShakeMovesTheObjectAndItsChildrenUntilTheTriggerEnds) {
    TestEngine test;
    auto& renderer = addSprite(test, "title", {1, 2, 0});
    auto child = renderer.object().createChild("badge");
    child->addComponent<engine::SpriteRenderer>().sprite = std::make_shared<engine::Sprite>();
    auto& animator = renderer.object().addComponent<engine::Animator>();
    animator.setTrigger("shake");
    // A few frames in, the shake is under way and its sideways offset is not zero.
    test.step(4);
    const auto moving = engine::DrawList::build(test.world());
    ASSERT_EQ(moving.size(), 2u);
    EXPECT_NE(moving[0].transform.offset.x, 0.0f);
    EXPECT_EQ(moving[1].transform.offset.x, moving[0].transform.offset.x) << "the child shakes along";
    EXPECT_EQ(moving[0].transform.offset.y, 0.0f);
    // Four frames of the shake have already run, so a further full duration goes past its end.
    test.stepSeconds(animator.duration);
    for (const auto& item : engine::DrawList::build(test.world())) {
        EXPECT_EQ(item.transform.offset, (engine::Vec2{0, 0}));
        EXPECT_EQ(item.transform.scale, 1.0f);
    }
}

TEST(DrawList, OtherTriggersSwellAboutTheObjectsCentre) {
    TestEngine test;
    auto& renderer = addSprite(test, "star", {1, 2, 0});
    renderer.object().addComponent<engine::Animator>().setTrigger("bounce");
    test.step(10);
    const auto items = engine::DrawList::build(test.world());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_GT(items[0].transform.scale, 1.0f);
    // Scaling has to leave the object's own position where it is. A scale of 1.1 about the scene's
    // origin would instead move (1, 2) to (1.1, 2.2).
    const engine::Vec2 centre = items[0].transform.apply({1, 2});
    EXPECT_NEAR(centre.x, 1, 1e-5f);
    EXPECT_NEAR(centre.y, 2, 1e-5f);
}

// A clip area bounds its own object and every object under it, scaled with it; objects beside it are free.
TEST(DrawList, AClipAreaBoundsItsSubtree) {
    TestEngine test;
    auto& gear = addSprite(test, "gear", {0, 3, 0});
    auto board = test.world().createObject("board");
    board->setPosition({1, 1, 0});
    board->setLocalScale({2, 2, 1});
    auto& area = board->addComponent<engine::ClipArea>();
    // Board scale 2 makes the area 4 by 2 and its offset 1, so its centre is (1 + 1, 1) = (2, 1).
    // It reaches from 0 to 4 across and from 0 to 2 upwards, the values expected below.
    area.size = {2, 1};
    area.offset = {0.5f, 0};
    gear.object().setParent(board.get(), true);
    auto& nested = addSprite(test, "nested", {0, 0, 0});
    // This sprite is two levels below the board, and its parent has no clip area of its own, so
    // the bound has to pass down through the gear.
    nested.object().setParent(&gear.object(), true);
    addSprite(test, "beside", {5, 5, 0});
    for (const auto& item : engine::DrawList::build(test.world())) {
        if (item.component->object().name() == "beside") {
            EXPECT_FALSE(item.clip);
            continue;
        }
        ASSERT_TRUE(item.clip) << item.component->object().name();
        EXPECT_FLOAT_EQ(item.clip->left, 0);
        EXPECT_FLOAT_EQ(item.clip->right, 4);
        EXPECT_FLOAT_EQ(item.clip->bottom, 0);
        EXPECT_FLOAT_EQ(item.clip->top, 2);
    }
    // Switching the component off frees the whole subtree in the next list built.
    area.setEnabled(false);
    for (const auto& item : engine::DrawList::build(test.world())) {
        EXPECT_FALSE(item.clip);
    }
}

}  // namespace
