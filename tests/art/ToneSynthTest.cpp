/*
 * Checks synthesised tones by measuring their samples, then the envelope on its own at chosen
 * times, and last the inputs that are refused. A refusal needs both an empty result and the exact
 * warning in the test engine's log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/ToneSynth.h"
#include "engine/Log.h"
#include "support/TestEngine.h"

using app::ToneSynth;

namespace {

TEST(ToneSynth, ToneHasItsLengthPitchAndEnvelope) {
    testing_support::TestEngine test;
    auto clip = ToneSynth::tone("a", 441, 0.5f);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "a");
    EXPECT_EQ(clip->sampleRate, ToneSynth::kSampleRate);
    EXPECT_NEAR(clip->lengthSeconds(), 0.5f, 1e-3f);
    // 441 Hz crosses zero upwards 441 times a second.
    int rising = 0;
    // Half a second at 441 Hz holds 220.5 periods, hence about 220 upward crossings with a
    // tolerance of 2.
    for (std::size_t i = 1; i < clip->samples.size(); ++i) {
        rising += clip->samples[i - 1] < 0 && clip->samples[i] >= 0 ? 1 : 0;
    }
    EXPECT_NEAR(rising, 220, 2);
    EXPECT_NEAR(clip->samples.front(), 0.0f, 1e-6f) << "starts silent, so it does not click";
    EXPECT_NEAR(clip->samples.back(), 0.0f, 0.01f) << "fades out at the end";
    const float peak = *std::max_element(clip->samples.begin(), clip->samples.end());
    EXPECT_NEAR(peak, 0.5f, 0.02f) << "the default volume";
}

TEST(ToneSynth, EnvelopeRisesFallsToTheHeldLevelAndFades) {
    // For a tone of 1 second: up to full level by 0.1, down to the held 0.5 by 0.2, and a fade
    // over the last 0.2. So 0.05 is halfway up and gives 0.5, 0.9 is halfway through the fade and
    // gives 0.25, and 1.5 lies past the end and gives 0.
    const app::ToneEnvelope envelope{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(ToneSynth::level(envelope, 0, 1), 0);
    EXPECT_FLOAT_EQ(ToneSynth::level(envelope, 0.05f, 1), 0.5f);
    EXPECT_FLOAT_EQ(ToneSynth::level(envelope, 0.1f, 1), 1);
    EXPECT_FLOAT_EQ(ToneSynth::level(envelope, 0.5f, 1), 0.5f);
    EXPECT_NEAR(ToneSynth::level(envelope, 0.9f, 1), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(ToneSynth::level(envelope, 1.5f, 1), 0);
}

struct BadTone {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    float frequency;
    float seconds;
    const char* line;
};

class ToneSynthRefuses : public ::testing::TestWithParam<BadTone> {};

TEST_P(ToneSynthRefuses, OutOfRangeInputWithAWarning) {
    testing_support::TestEngine test;
    EXPECT_FALSE(ToneSynth::tone("bad", GetParam().frequency, GetParam().seconds));
    EXPECT_TRUE(test.log().contains(GetParam().line));
}

// NAN has a case of its own because it compares false with both limits, so a plain "below or
// above" check would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToneSynthRefuses,
    ::testing::Values(
        BadTone{"ZeroHz", 0, 1, "tone \"bad\" is not made: its frequency must be from 20 to 10000 Hz"},
        BadTone{"AboveHearingRange", 20000, 1,
                "tone \"bad\" is not made: its frequency must be from 20 to 10000 Hz"},
        BadTone{"NotANumber", NAN, 1, "tone \"bad\" is not made: its frequency must be from 20 to 10000 Hz"},
        BadTone{"NoLength", 440, 0,
                "tone \"bad\" is not made: its length must be above 0 and at most 10 seconds"},
        BadTone{"TooLong", 440, 60,
                "tone \"bad\" is not made: its length must be above 0 and at most 10 seconds"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
