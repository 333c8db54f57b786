/*
 * Lets several components compete for one static slot: the first claim wins and keeps its object
 * tree through a scene load, a later claim costs the loser its own object, and destroying the
 * holder frees the slot. The slot is static and so outlives the engine of a single test; when the
 * tests share a process, they rely on it counting as free once the former holder is gone.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

struct Keeper : engine::Component {
    static inline engine::Ref<Keeper> instance;
    bool claimed = false;
    void onCreate() override { claimed = engine::claimSingleInstance(instance, *this); }
};

TEST(SingleInstance, FirstKeepsTheSlotAndItsRootSurvivesSceneLoads) {
    TestEngine test;
    auto root = test.world().createObject("Managers");
    Keeper& first = root->createChild("Keeper")->addComponent<Keeper>();
    EXPECT_TRUE(first.claimed);
    EXPECT_EQ(Keeper::instance.get(), &first);
    // The claim came from a child, yet the mark is found on the root of its tree.
    EXPECT_TRUE(root->survivesSceneLoad());

    test.world().destroyAll(true);
    EXPECT_EQ(Keeper::instance.get(), &first);
}

TEST(SingleInstance, LaterCopyDestroysOnlyItsOwnObject) {
    TestEngine test;
    test.world().createObject("First")->addComponent<Keeper>();
    auto copyRoot = test.world().createObject("Scene");
    auto copyObject = copyRoot->createChild("Copy");
    Keeper& copy = copyObject->addComponent<Keeper>();
    EXPECT_FALSE(copy.claimed);
    // The handle is already empty before a frame has run; the parent is left alone.
    EXPECT_FALSE(copyObject);
    EXPECT_TRUE(copyRoot);
    EXPECT_FALSE(copyRoot->survivesSceneLoad());
    test.step();
    EXPECT_EQ(test.world().findComponents<Keeper>().size(), 1u);
}

TEST(SingleInstance, SlotOfADestroyedHolderIsFreeAgain) {
    TestEngine test;
    auto firstObject = test.world().createObject("First");
    firstObject->addComponent<Keeper>();
    firstObject->destroy();
    Keeper& second = test.world().createObject("Second")->addComponent<Keeper>();
    EXPECT_TRUE(second.claimed);
    EXPECT_EQ(Keeper::instance.get(), &second);
}

}  // namespace
