/*
 * Checks the object tree: lookup by name and component, transforms inherited from parents, changes
 * of parent, and the lifetime of destroyed objects. Destruction has two stages, and the tests look
 * at both: references go empty at once, while the memory is released when the frame ends. Using an
 * empty reference throws, and a throw during an update is logged without stopping later frames.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using engine::Ref;
using engine::SceneObject;
using testing_support::TestEngine;

namespace {

struct Marker : engine::Component {
    int value = 0;
};

TEST(SceneGraph, FindsObjectsByNameAndSkipsInactiveOnes) {
    TestEngine test;
    auto& world = test.world();
    auto board = world.createObject("Board");
    auto parent = board->createChild("GearsParent");
    auto gear = parent->createChild("3,5");

    EXPECT_EQ(world.find("3,5"), gear);
    EXPECT_EQ(board->findChild("GearsParent"), parent);
    // The gear is a grandchild of the board: findChild looks only at direct children, while
    // findDescendant goes deeper.
    EXPECT_FALSE(board->findChild("3,5"));
    EXPECT_EQ(board->findDescendant("3,5"), gear);

    parent->setActive(false);
    EXPECT_FALSE(gear->activeInHierarchy());
    // Switching off the parent leaves the gear's own flag set, so switching the parent on again
    // brings the gear back without touching it.
    EXPECT_TRUE(gear->activeSelf());
    EXPECT_FALSE(world.find("3,5"));
    parent->setActive(true);
    EXPECT_TRUE(gear->activeInHierarchy());
}

TEST(SceneGraph, ChildPositionFollowsParentTransform) {
    TestEngine test;
    auto parent = test.world().createObject("Parent");
    parent->setPosition({1, 2, 0});
    parent->setLocalScale({2, 2, 1});
    auto child = parent->createChild("Child");
    child->setLocalPosition({0.5f, -1, 0});
    // The local position is scaled and then shifted: x is 1 + 0.5 * 2 = 2, and y is 2 + (-1) * 2 =
    // 0.
    EXPECT_FLOAT_EQ(child->position().x, 2.0f);
    EXPECT_FLOAT_EQ(child->position().y, 0.0f);

    child->setPosition({3, 3, -3});
    // Setting a world position runs the sum backwards: x is (3 - 1) / 2 = 1, and y is (3 - 2) / 2
    // = 0.5.
    EXPECT_FLOAT_EQ(child->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(child->localPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(child->position().z, -3.0f);
}

TEST(SceneGraph, DestroyedObjectIsGoneForQueriesAtOnceAndFreedAtFrameEnd) {
    TestEngine test;
    auto& world = test.world();
    auto parent = world.createObject("Parent");
    auto child = parent->createChild("Child");
    Ref<Marker> marker = child->addComponent<Marker>().ref<Marker>();
    // A weak pointer follows the memory itself, so it can tell an object that is destroyed but
    // still allocated from one that is freed. The Ref types are already empty in both cases.
    std::weak_ptr<SceneObject> raw = child.weak();

    parent->destroy();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(world.find("Child"));
    EXPECT_FALSE(world.findComponent<Marker>());
    EXPECT_FALSE(raw.expired()) << "freed only at the end of the frame";

    test.step();
    EXPECT_TRUE(raw.expired());
}

TEST(SceneGraph, CallingThroughADestroyedReferenceIsCaught) {
    TestEngine test;
    auto object = test.world().createObject("Gear");
    Ref<Marker> marker = object->addComponent<Marker>().ref<Marker>();
    // Converted while the marker is alive, unlike the conversions below, which start from a freed
    // target. The two must still compare equal.
    const Ref<engine::Component> asComponent = marker;
    object->destroy();
    EXPECT_EQ(asComponent.get(), nullptr) << "destroyed, not yet freed";
    test.step();
    EXPECT_EQ(marker.get(), nullptr);
    EXPECT_EQ(Ref<engine::Component>(marker).get(), nullptr) << "made from a reference whose target is freed";
    EXPECT_TRUE(asComponent == Ref<engine::Component>(marker));
    EXPECT_THROW(marker->value = 3, engine::DeadReferenceError);
    EXPECT_THROW(object->name(), engine::DeadReferenceError);
}

TEST(SceneGraph, ErrorInGameCodeIsLoggedAndTheFrameGoesOn) {
    struct Faulty : engine::Component {
        Ref<Marker> gone;
        int updates = 0;
        void onUpdate() override {
            // Counted before the line that throws, so the total shows that onUpdate is still
            // called in each frame after an error.
            ++updates;
            gone->value = 1;
        }
    };
    TestEngine test;
    auto victim = test.world().createObject("Victim");
    auto& faulty = test.world().createObject("Faulty")->addComponent<Faulty>();
    faulty.gone = victim->addComponent<Marker>().ref<Marker>();
    victim->destroy();
    test.step(3);
    EXPECT_EQ(faulty.updates, 3);
    // Fatal, because calling back() on an empty list is undefined behaviour.
    ASSERT_FALSE(test.log().lines().empty());
    EXPECT_EQ(test.log().lines().back().level, engine::Log::Level::Error);
}

TEST(SceneGraph, FindsComponentsOnObjectChildrenAndScene) {
    TestEngine test;
    auto root = test.world().createObject("Root");
    auto child = root->createChild("Child");
    child->addComponent<Marker>().value = 7;
    // getComponent looks at the object alone. The search through children also skips inactive
    // objects unless it is passed true, as the world's searches are here.
    EXPECT_FALSE(root->getComponent<Marker>());
    EXPECT_EQ(root->getComponentInChildren<Marker>()->value, 7);
    child->setActive(false);
    EXPECT_FALSE(root->getComponentInChildren<Marker>());
    EXPECT_TRUE(root->getComponentInChildren<Marker>(true));
    EXPECT_TRUE(test.world().findComponent<Marker>(true));
    EXPECT_EQ(test.world().findComponents<Marker>(true).size(), 1u);
}

TEST(SceneGraph, ReparentingKeepsWorldPositionWhenAsked) {
    TestEngine test;
    auto a = test.world().createObject("A");
    a->setPosition({5, 0, 0});
    auto b = test.world().createObject("B");
    b->setPosition({1, 1, 0});
    // The flag asks for the world position to be kept, so the local x has to become 1 - 5 = -4
    // under the new parent.
    b->setParent(a.get(), true);
    EXPECT_FLOAT_EQ(b->position().x, 1.0f);
    EXPECT_EQ(b->parent(), a);
    a->setParent(b.get());  // a cycle is refused
    // The refused call leaves the object as it was, without a parent. Accepting it would make each
    // object the other's ancestor.
    EXPECT_FALSE(a->parent());
}

}  // namespace
