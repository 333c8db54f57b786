// The fuzz targets' checks, run on every input of their seed corpus by the ordinary build, so that they keep
// compiling and the corpus keeps passing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/AchievementsFileFuzz.h"
#include "../../fuzz/AdConfigFuzz.h"
#include "../../fuzz/DateTimeFuzz.h"
#include "../../fuzz/LevelFileFuzz.h"
#include "../../fuzz/LevelPlayFuzz.h"
#include "../../fuzz/PreferenceStoreFuzz.h"
#include "../../fuzz/ReplayScriptFuzz.h"
#include "levels/LevelFileCheck.h"

namespace {

using Check = std::string (*)(const std::uint8_t*, std::size_t);

// The name serves twice: it is the folder read under fuzz/corpus and the suffix of the test's
// name, so it must match a folder and hold just letters, digits and underscores, as GoogleTest
// demands.
struct FuzzTarget {
    const char* name;
    Check check;
};

// Hands the bytes over with their length, so zero bytes inside an input do not cut it short. An
// empty result means that the checks passed; any other text is the reason they did not.
std::string check(Check target, const std::string& bytes) {
    return target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EverySeedPassesTheTargetsChecks) {
    const auto folder = std::filesystem::path(GEARWORK_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().name;
    int seeds = 0;
    // A folder that does not exist makes the iterator throw, which fails the test; an empty one
    // just skips the loop and is caught by the count below.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Braces, because with parentheses this line would declare a function instead of a string.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(check(GetParam().check, bytes), "") << entry.path().filename();
        ++seeds;
    }
    EXPECT_GE(seeds, 5) << "a seed corpus of a handful of inputs at least";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values(FuzzTarget{"level_file", fuzzing::checkLevelFile},
                                           FuzzTarget{"achievements_file", fuzzing::checkAchievementsFile},
                                           FuzzTarget{"date_time", fuzzing::checkDateTime},
                                           FuzzTarget{"replay_script", fuzzing::checkReplayScript},
                                           FuzzTarget{"ad_config", fuzzing::checkAdConfig},
                                           FuzzTarget{"preference_store", fuzzing::checkPreferenceStore},
                                           FuzzTarget{"level_play", fuzzing::checkLevelPlay}),
                         [](const auto& target) { return std::string(target.param.name); });

// The checks themselves must be able to fail, or the fuzzers would find nothing.
TEST(FuzzChecks, AChangedByteOfASaveIsRefusedWithAReason) {
    const auto file =
        std::filesystem::path(GEARWORK_SOURCE_DIR) / "fuzz/corpus/achievements_file/catalogue.dat";
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file must decode before it is changed, or the refusal below could have another cause
    // than the changed byte.
    ASSERT_TRUE(AchievementsFile::decode(bytes).achievements);
    // Flipping one bit always gives a different byte and leaves the length as it was.
    bytes[bytes.size() / 2] ^= 0x20;
    const auto read = AchievementsFile::decode(bytes);
    EXPECT_FALSE(read.achievements);
    EXPECT_EQ(read.error, "the checksum does not match (the file is damaged)");
}

// A damaged level file may hold any bytes where the reader gives up; the report still is one printable line.
TEST(FuzzFindings, BytesThatAreNotTextInALevelFileGiveOnePrintableLine) {
    const std::string text = "{\"1\": {\"composition\": {\"c\xff\xfe\x01\n\": 1}}}";
    const auto problems = LevelFileCheck::check(text);
    ASSERT_EQ(problems.size(), 1u);
    const std::string line = problems[0].toText();
    EXPECT_TRUE(line.starts_with("not valid JSON: parse error at line 1, column ")) << line;
    // Bytes from 0x80 up fail this whether char is signed (then they are negative) or unsigned
    // (then they lie above '~').
    for (char c : line) {
        EXPECT_TRUE(c >= ' ' && c <= '~') << line;
    }
    // The fuzz target must take the same bytes as a proper refusal, not as a finding.
    EXPECT_EQ(check(fuzzing::checkLevelFile, text), "");
}

}  // namespace
