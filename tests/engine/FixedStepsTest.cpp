// Game time in fixed steps that follow real time: a slow machine's frames each play several steps, so its
// clock runs true; frames that jitter play one step each; a long stall is not made up for.
#include "engine/FixedSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "engine/Time.h"
#include "support/TestEngine.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// The steps due at each of the moments, the first of which starts the count.
std::vector<int> stepsAt(const std::vector<double>& moments, int maxSteps = 6) {
    engine::FixedSteps steps(kStep, maxSteps);
    std::vector<int> due;
    for (double moment : moments) {
        due.push_back(steps.due(moment));
    }
    return due;
}

// Frames every `interval` seconds for `seconds`: the steps played in all.
int stepsOver(double seconds, double interval, double jitter = 0) {
    engine::FixedSteps steps(kStep, 6);
    int total = 0;
    int frame = 0;
    for (double now = 0; now < seconds; now += interval, ++frame) {
        total += steps.due(now + (frame % 2 == 0 ? jitter : -jitter));
    }
    return total;
}

TEST(FixedSteps, GameTimeFollowsRealTimeAtAnyFrameRate) {
    struct Case {
        const char* what;
        double interval;
        double jitter;
    };
    for (const Case& c : {Case{"60 frames a second", 1.0 / 60, 0}, Case{"20 frames a second", 1.0 / 20, 0},
                          Case{"a display of 144 Hz", 1.0 / 144, 0}, Case{"27 uneven frames", 1.0 / 27, 0.01},
                          Case{"60 frames late or early by 4 ms", 1.0 / 60, 0.004}}) {
        const int steps = stepsOver(20, c.interval, c.jitter);
        // The last frame comes up to one interval before the 20 s are over.
        EXPECT_NEAR(steps * kStep, 20.0, c.interval + kStep) << c.what;
    }
}

TEST(FixedSteps, EachFrameOfAnEvenRatePlaysTheSameSteps) {
    EXPECT_EQ(stepsAt({0, 1.0 / 60, 2.0 / 60, 3.0 / 60}), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(stepsAt({0, 0.05, 0.10, 0.15}), (std::vector<int>{1, 3, 3, 3})) << "20 frames a second";
    // Late by a third of a step, then early by as much: one step each, never none then two.
    EXPECT_EQ(stepsAt({0, 1.33 / 60, 1.67 / 60, 3.0 / 60, 4.3 / 60}), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(FixedSteps, ALongStallIsNotMadeUpFor) {
    EXPECT_EQ(stepsAt({0, 5.0, 5.0 + kStep}, 6), (std::vector<int>{1, 6, 1}));
    EXPECT_EQ(stepsAt({0, 1.0, 0.5, 0.5 + kStep}, 6), (std::vector<int>{1, 6, 0, 1})) << "a clock set back";
}

// A window whose frames come late: each turn of the loop is due three steps.
class LateWindow : public engine::HeadlessBackend {
public:
    int renders = 0;
    bool headless() const override { return false; }
    int stepsDue() override { return 3; }
    void render(engine::World&) override { ++renders; }
};

TEST(FixedSteps, ALateFramePlaysItsStepsAndDrawsTheLastOnly) {
    testing_support::TempDir data;
    engine::EngineConfig config;
    config.dataDir = data.path();
    auto backend = std::make_unique<LateWindow>();
    LateWindow& window = *backend;
    engine::Engine engine(config, std::move(backend));

    engine.run(7);
    EXPECT_EQ(engine.time().frameCount(), 7) << "the count of frames stops where it was asked to";
    EXPECT_EQ(window.renders, 3) << "turns of 3, 3 and 1 steps";
    EXPECT_NEAR(engine.time().time(), 7 * engine::HeadlessBackend::kFrameSeconds, 1e-6);

    // A replay plays its lines frame by frame, each one drawn.
    std::string error;
    auto script = engine::InputScript::parse("10 key escape\n", error);
    ASSERT_TRUE(script) << error;
    engine.setInputScript(std::move(*script));
    engine.run(4);
    EXPECT_EQ(engine.time().frameCount(), 11);
    EXPECT_EQ(window.renders, 7);
}

}  // namespace
