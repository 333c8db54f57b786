/*
 * Runs routines, delayed calls and notices on components in a test engine that is stepped frame by
 * frame. A routine runs inside startRoutine up to its first wait, and later steps resume it. The
 * tests read the recorded steps, the routine handles and the log to see in which frame something
 * ran, and whether it stopped when its handle, component or object did. The notice tests cover who
 * receives a named operation and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Writes the frame number into most steps, so a test can check when a routine resumed as well as
// that it did.
struct Runner : engine::Component {
    std::vector<std::string> steps;
    long frame() { return world().time().frameCount(); }

    engine::Routine waitFrames() {
        steps.push_back("begin@" + std::to_string(frame()));
        co_await engine::wait::nextFrame();
        steps.push_back("next@" + std::to_string(frame()));
        co_await engine::wait::endOfFrame();
        steps.push_back("end@" + std::to_string(frame()));
    }
    engine::Routine waitSeconds(float seconds) {
        co_await engine::wait::seconds(seconds);
        steps.push_back("after@" + std::to_string(frame()));
    }
    // The routine keeps a reference to the flag, not a copy, so the caller's variable must outlive
    // the wait. That is also how the test can raise it later.
    engine::Routine waitUntil(const bool& flag) {
        auto raised = engine::wait::until([&flag] { return flag; });
        co_await raised;
        steps.push_back("until@" + std::to_string(frame()));
    }
    // Has no end of its own, so it stops only from outside. The tick comes before the wait, so
    // starting it already records one.
    engine::Routine forever() {
        for (;;) {
            steps.push_back("tick");
            co_await engine::wait::nextFrame();
        }
    }
};

class Routines : public ::testing::Test {
protected:
    // The engine must be declared before the runner: members are initialised in this order, and
    // the runner's object is created in that engine's world.
    TestEngine test;
    Runner& runner = test.world().createObject("Runner")->addComponent<Runner>();
};

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
    test.step(2);  // frames 0 and 1
    runner.startRoutine(runner.waitFrames());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin@2"}));
    // Runs frames 2 and 3. A next-frame wait begun before frame 2 runs resumes in frame 3, and the
    // end-of-frame wait that follows finishes within that same frame.
    test.step(2);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin@2", "next@3", "end@3"}));
}

TEST_F(Routines, SecondsOfGameTime) {
    runner.startRoutine(runner.waitSeconds(0.5f));
    // Frames 0 to 28 give 29/60 s, just short of the half second. Frame 29 completes 30/60 s.
    test.step(29);
    EXPECT_TRUE(runner.steps.empty());
    test.step(2);
    ASSERT_EQ(runner.steps.size(), 1u);
    EXPECT_EQ(runner.steps[0], "after@29") << "in the 30th frame of 1/60 s";
}

TEST_F(Routines, UntilAConditionHolds) {
    bool flag = false;
    runner.startRoutine(runner.waitUntil(flag));
    test.step(5);
    EXPECT_TRUE(runner.steps.empty());
    // Five steps have used frames 0 to 4, so the condition is seen in the very next frame, number
    // 5.
    flag = true;
    test.step();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"until@5"}));
}

TEST_F(Routines, StoppedByHandleOrAllAtOnce) {
    auto first = runner.startRoutine(runner.forever());
    auto second = runner.startRoutine(runner.forever());
    EXPECT_TRUE(first.running());
    runner.stopRoutine(first);
    // Both routines ticked once when started. Of these two frames only the second brings a tick,
    // from the routine still running, which makes three.
    test.step(2);
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    EXPECT_EQ(runner.steps.size(), 3u) << "two starts and one frame of the second";
    runner.stopAllRoutines();
    test.step(2);
    EXPECT_EQ(runner.steps.size(), 3u);
    EXPECT_FALSE(second.running());
}

TEST_F(Routines, EndWithTheirOwner) {
    auto handle = runner.startRoutine(runner.forever());
    test.step();
    runner.object().destroy();
    // The handle reports the stop at once, before the frame ends. After the next step the runner
    // itself may be freed, so the check further down asks only the world.
    EXPECT_FALSE(handle.running());
    test.step(3);
    EXPECT_EQ(test.world().routines().runningCount(), 0u);
}

TEST_F(Routines, StopWhenTheObjectIsDeactivated) {
    auto handle = runner.startRoutine(runner.forever());
    runner.object().setActive(false);
    EXPECT_FALSE(handle.running());
}

TEST_F(Routines, RoutineThatDestroysItsOwnObjectIsSafe) {
    struct SelfDestroying : engine::Component {
        engine::Routine shrinkAway() {
            co_await engine::wait::nextFrame();
            // Destroys the owner while its routine is still executing. The body runs on to its
            // next wait and must not be resumed from there; the steps left after this frame would
            // expose a wrong resume through the failure below.
            object().destroy();
            co_await engine::wait::nextFrame();
            ADD_FAILURE() << "a routine of a destroyed object went on";
        }
    };
    auto& component = test.world().createObject("Gear")->addComponent<SelfDestroying>();
    component.startRoutine(component.shrinkAway());
    test.step(4);
    EXPECT_FALSE(test.world().find("Gear"));
}

TEST_F(Routines, ErrorEndsOnlyThatRoutine) {
    struct Failing : engine::Component {
        engine::Routine fail() {
            co_await engine::wait::nextFrame();
            // Thrown after a wait, so the error surfaces while a step is resuming routines and not
            // inside startRoutine. The other routine must go on regardless.
            throw std::runtime_error("broken step");
        }
    };
    auto& failing = test.world().createObject("Failing")->addComponent<Failing>();
    auto bad = failing.startRoutine(failing.fail());
    auto good = runner.startRoutine(runner.forever());
    test.step(3);
    EXPECT_FALSE(bad.running());
    EXPECT_TRUE(good.running());
    EXPECT_TRUE(test.log().contains("routine stopped by an error: broken step"));
}

TEST_F(Routines, DelayedAndRepeatingCallsByName) {
    int setups = 0;
    int plays = 0;
    runner.defineOperation("startSetup", [&] { ++setups; });
    runner.defineOperation("play", [&] { ++plays; });
    runner.invoke("startSetup", 2.0f);
    runner.invokeRepeating("play", 0.5f, 0.5f);
    EXPECT_TRUE(runner.isInvoking("startSetup"));
    // The repeating call is due at 0.5, 1.0 and 1.5 s, which makes three. The next 0.15 s pass the
    // 2 s mark, adding the fourth play and the single setup.
    test.stepSeconds(1.9f);
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(plays, 3);
    test.stepSeconds(0.15f);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(plays, 4);
    // A one-time call is no longer pending once it has run, while the repeating one goes on until
    // it is cancelled.
    EXPECT_FALSE(runner.isInvoking("startSetup"));
    runner.cancelInvoke("play");
    test.stepSeconds(2);
    EXPECT_EQ(plays, 4);
}

TEST_F(Routines, DelayedCallOfUnknownOperationIsLogged) {
    runner.invoke("Deactivate", 0);
    test.step();
    EXPECT_TRUE(test.log().contains("no operation named \"Deactivate\" to call"));
}

TEST_F(Routines, NoticeReachesObjectAndDescendantsThatHandleIt) {
    auto parent = test.world().createObject("GearsParent");
    auto counting = parent->createChild("1,1");
    auto deaf = parent->createChild("1,2");
    auto hidden = parent->createChild("1,3");
    int received = 0;
    counting->addComponent<Runner>().defineOperation("onMoveCompleted", [&] { ++received; });
    deaf->addComponent<Runner>();
    // Adds 100 instead of 1, so a notice wrongly delivered to the inactive object would show up as
    // 101 in the total.
    hidden->addComponent<Runner>().defineOperation("onMoveCompleted", [&] { received += 100; });
    hidden->setActive(false);
    parent->sendNotice("onMoveCompleted");
    EXPECT_EQ(received, 1);
}

// The notice goes to the objects as they stood when it reached their parent: one destroyed on the way is
// skipped, one added on the way waits for the next notice, and a notice sent from a receiver travels whole
// before the first one goes on.
TEST_F(Routines, NoticeTravelsSafelyWhileItsReceiversChangeTheTree) {
    auto parent = test.world().createObject("GearsParent");
    auto first = parent->createChild("1,1");
    auto second = parent->createChild("1,2");
    auto third = parent->createChild("1,3");
    std::vector<std::string> heard;
    // The operation name is copied into the handler because the parameter is gone by the time a
    // notice arrives. The object is held by reference and must be alive when its handler runs.
    auto hear = [&heard](engine::SceneObject& object, const std::string& operation) {
        object.addComponent<Runner>().defineOperation(
            operation, [&heard, &object, operation] { heard.push_back(object.name() + " " + operation); });
    };
    first->addComponent<Runner>().defineOperation("onMoveCompleted", [&] {
        heard.push_back("1,1 onMoveCompleted");
        // On the second notice this object is already destroyed and the reference gives null, so
        // the handler must test it before use.
        if (auto* gone = second.get()) {
            gone->destroy();
        }
        // Each run adds another child named "1,4". The one from the first notice hears the second
        // notice, and the one added during the second hears nothing yet, so the final list holds a
        // single "1,4" entry.
        hear(*parent->createChild("1,4"), "onMoveCompleted");
        // Sent while the outer notice is still on its way, so "1,3 onCounted" is recorded before
        // "1,3 onMoveCompleted".
        third->sendNotice("onCounted");
    });
    hear(*second, "onMoveCompleted");
    hear(*third, "onMoveCompleted");
    hear(*third, "onCounted");

    parent->sendNotice("onMoveCompleted");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"1,1 onMoveCompleted", "1,3 onCounted", "1,3 onMoveCompleted"}));
    heard.clear();
    parent->sendNotice("onMoveCompleted");
    EXPECT_EQ(heard, (std::vector<std::string>{"1,1 onMoveCompleted", "1,3 onCounted", "1,3 onMoveCompleted",
                                               "1,4 onMoveCompleted"}));
}

}  // namespace
