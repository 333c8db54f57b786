/*
 * Checks the order, removal and lifetime rules of engine::Event. Listeners append to a shared list
 * of texts or count their calls, so a test compares what a raise produced with what was
 * registered. Registrations are made with an object and a member function, or with an owner, a
 * name and a lambda.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "support/TestEngine.h"

namespace {

// Both handlers write to a log owned by the test, so the order across several listeners can be
// compared. The slash form tells onOther from onScore.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void onScore(int score) { log->push_back(name + ":" + std::to_string(score)); }
    void onOther(int score) { log->push_back(name + "/other:" + std::to_string(score)); }
};

TEST(Event, CallsInOrderOfAddingAndTwiceWhenAddedTwice) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    engine::Event<int> event;
    event.add(&a, &Listener::onScore);
    event.add(&b, &Listener::onScore);
    event.add(&a, &Listener::onScore);
    event.raise(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:10", "b:10", "a:10"}));
}

TEST(Event, RemoveTakesTheMostRecentEqualRegistration) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    engine::Event<int> event;
    event.add(&a, &Listener::onScore);
    event.add(&b, &Listener::onScore);
    event.add(&a, &Listener::onScore);
    event.add(&a, &Listener::onOther);
    // The list is a, b, a, a/other. Taking the last a leaves a, b, a/other; taking the first would
    // give b:1 before a:1.
    event.remove(&a, &Listener::onScore);
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a/other:1"}));
    calls.clear();
    event.remove(&b, &Listener::onOther);  // not registered: nothing changes
    event.remove(&a, &Listener::onScore);
    event.remove(&a, &Listener::onScore);  // one more than there are
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2", "a/other:2"}));
}

TEST(Event, RaisingWithoutListenersDoesNothing) {
    engine::Event<> event;
    EXPECT_NO_THROW(event.raise());
    EXPECT_TRUE(event.empty());
}

TEST(Event, ListenersChangedDuringARaiseDoNotDisturbIt) {
    engine::Event<> event;
    std::vector<std::string> calls;
    int owner = 0;
    // Lambdas cannot be compared, so the owner's address and the name identify the registration
    // for the later remove.
    event.add(&owner, "first", [&] {
        calls.push_back("first");
        // "second" is removed before its turn but still runs in this raise, and "third" waits for
        // the next one.
        event.remove(&owner, "second");
        event.add(&owner, "third", [&] { calls.push_back("third"); });
    });
    event.add(&owner, "second", [&] { calls.push_back("second"); });
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "a raise uses the list as it began";
    calls.clear();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(Event, SkipsListenersWhoseComponentWasDestroyed) {
    struct Hud : engine::Component {
        int scores = 0;
        void onScore(int) { ++scores; }
    };
    testing_support::TestEngine test;
    auto object = test.world().createObject("Hud");
    auto& hud = object->addComponent<Hud>();
    engine::Event<int> event;
    event.add(&hud, &Hud::onScore);
    event.raise(1);
    object->destroy();
    event.raise(2);
    // Read before the step, while the destroyed component still exists; the reference is not used
    // after it.
    EXPECT_EQ(hud.scores, 1);
    test.step();
    event.raise(3);
    // The registration of the destroyed component is skipped, yet it still counts.
    EXPECT_EQ(event.listenerCount(), 1u);
}

}  // namespace
