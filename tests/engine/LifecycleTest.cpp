/*
 * Pins down when the world calls a component's hooks. A Recorder component writes each call into
 * one shared list, and the tests compare that list after creating, activating, enabling or
 * destroying things and stepping frames. Small local components cover what the list cannot show,
 * such as what is visible during onCreate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Kept outside the fixture so that it outlives the components, whose hooks may still write to it
// while a test's engine is torn down.
std::vector<std::string> calls;

struct Recorder : engine::Component {
    explicit Recorder(std::string n = "r") : name(std::move(n)) {}
    std::string name;
    void onCreate() override { calls.push_back(name + ".create"); }
    void onEnable() override { calls.push_back(name + ".enable"); }
    void onStart() override { calls.push_back(name + ".start"); }
    void onUpdate() override { calls.push_back(name + ".update"); }
    void onDisable() override { calls.push_back(name + ".disable"); }
    void onDestroy() override { calls.push_back(name + ".destroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    // The list is shared by all tests here, so it must start empty each time.
    void SetUp() override { calls.clear(); }
    TestEngine test;
};

TEST_F(Lifecycle, HooksRunInTheEngineOrder) {
    auto object = test.world().createObject("Object");
    object->addComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"})) << "start waits for the frame";
    // Two frames give two updates but one start, which comes ahead of the first update.
    test.step(2);
    object->destroy();
    EXPECT_EQ(calls.back(), "r.update") << "destruction calls wait for the end of the frame";
    test.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.update",
                                               "r.disable", "r.destroy"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectIsCreatedWhenFirstActivated) {
    auto object = test.world().createObject("Object");
    // Deactivated before the component is added, otherwise create and enable would run at once.
    object->setActive(false);
    object->addComponent<Recorder>();
    test.step();
    EXPECT_TRUE(calls.empty());
    object->setActive(true);
    test.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update"}));
    calls.clear();
    object->setActive(false);
    test.step();
    // Deactivating disables the component without destroying it, and its updates stop.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable"}));
}

TEST_F(Lifecycle, StartComesBeforeFirstUpdateEvenWhenCreatedDuringUpdate) {
    struct Spawner : engine::Component {
        bool spawned = false;
        void onUpdate() override {
            if (!spawned) {
                spawned = true;
                // Create and enable run inside this call, hence before "spawned" is logged. Two
                // frames are stepped and the child logs one update, so it does not get one in the
                // frame that made it.
                object().createChild("Spawned")->addComponent<Recorder>("s");
                calls.push_back("spawned");
            }
        }
    };
    test.world().createObject("Spawner")->addComponent<Spawner>();
    test.step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.create", "s.enable", "spawned", "s.start", "s.update"}));
}

TEST_F(Lifecycle, BatchDefersCreationUntilTheTreeStands) {
    struct Reader : engine::Component {
        bool sawSibling = false;
        // Without the batch this would run as soon as Reader is added, before the Recorder exists,
        // and find nothing.
        void onCreate() override { sawSibling = static_cast<bool>(object().getComponent<Recorder>()); }
    };
    Reader* reader = nullptr;
    {
        // Creation is held back until this object goes out of scope at the end of the block.
        engine::World::Batch batch(test.world());
        auto object = test.world().createObject("Templated");
        reader = &object->addComponent<Reader>();
        object->addComponent<Recorder>();
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_TRUE(reader->sawSibling);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdates) {
    auto& recorder = test.world().createObject("Object")->addComponent<Recorder>();
    test.step();
    recorder.setEnabled(false);
    // Switching off, on and off again between frames would expose a component entered twice in an
    // update list.
    recorder.setEnabled(true);
    recorder.setEnabled(false);
    calls.clear();
    test.step(2);
    EXPECT_TRUE(calls.empty());
    recorder.setEnabled(true);
    test.step();
    // Start is not repeated: it ran in the first frame, and enabling again brings just enable and
    // update.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.enable", "r.update"})) << "one update a frame, not two";
}

TEST_F(Lifecycle, AppPauseReachesLiveComponents) {
    struct Pausable : engine::Component {
        std::vector<bool> notices;
        void onAppPause(bool paused) override { notices.push_back(paused); }
    };
    auto& pausable = test.world().createObject("Object")->addComponent<Pausable>();
    test.step();
    test.world().notifyAppPause(true);
    test.world().notifyAppPause(false);
    // The notices are delivered during the calls themselves, with no frame stepped in between.
    EXPECT_EQ(pausable.notices, (std::vector<bool>{true, false}));
}

}  // namespace
