/*
 * Starts the built game as a separate process with different options and judges it from outside:
 * by its exit status, the text on its error stream and the PNG it leaves. The tests go through one
 * helper that builds a shell command, waits for it and returns what came back. DisplayTest must
 * have set up the private display and the quiet SDL variables first, because the child process
 * inherits them; a case without a display strips the display variables for its own command alone.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "SdlTestSupport.h"

using namespace sdl_tests;

namespace {

// The status is the exit code, or -1 when the command ended in some other way, so a crash cannot
// pass for a code that a test expects.
struct Result {
    int status;
    std::string errors;
};

// Runs the game binary with the given arguments; withDisplay false hides every display from it.
Result runGame(const testing_support::TempDir& dir, const std::string& arguments, bool withDisplay) {
    // The paths built here are in single quotes, so blanks in them survive the shell. The
    // arguments go in as they are and the shell splits them, so a caller quotes any path of its
    // own inside them.
    const auto errors = dir.path() / "stderr.txt";
    const std::string command = std::string(withDisplay ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY ") + "'" +
                                GEARWORK_BINARY + "' --data-dir '" + (dir.path() / "data").string() + "' " +
                                arguments + " 2>'" + errors.string() + "'";
    // std::system returns only after the command has ended, so the error file is complete when it
    // is read below.
    const int raw = std::system(command.c_str());
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

struct ShotCase {
    const char* name;
    const char* arguments;
    bool withDisplay;
};

// DisplayTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class Screenshot : public DisplayTest, public ::testing::WithParamInterface<ShotCase> {};

// The first scene, drawn: the shot is the game's screen and shows more than a blank background.
TEST_P(Screenshot, ShowsTheFirstScene) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "shot.png";
    const Result result =
        runGame(dir, std::string(GetParam().arguments) + " --screenshot '" + file.string() + "'",
                GetParam().withDisplay);
    // The status comes first and is fatal: after a failed run there may be no picture to load, and
    // the lines below dereference it.
    ASSERT_EQ(result.status, 0) << result.errors;
    std::string error;
    const auto image = engine::loadPng(file, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    EXPECT_GT(distinctColours(*image), 50u) << "a blank or nearly blank frame";
    // A drawn scene has several large areas of different colours (background, panels, art), not one.
    std::map<std::uint32_t, int> counts;
    for (auto pixel : image->pixels) {
        ++counts[pixel];
    }
    int largeAreas = 0;
    int largest = 0;
    for (const auto& [colour, count] : counts) {
        // A colour counts as a large area above half a percent of the frame: 540 * 960 / 200 =
        // 2592 pixels. The limit further down for a single colour is nine tenths, 466560 pixels.
        largeAreas += count > 540 * 960 / 200 ? 1 : 0;
        largest = std::max(largest, count);
    }
    EXPECT_GE(largeAreas, 2);
    EXPECT_LT(largest, 540 * 960 * 9 / 10) << "one colour nearly everywhere";
}

// The first two cases differ only in the display: with --screenshot the game must also run where
// it cannot open a window.
INSTANTIATE_TEST_SUITE_P(Cases, Screenshot,
                         ::testing::Values(ShotCase{"InTheWindow", "--frames 120", true},
                                           ShotCase{"OffScreenWithoutADisplay", "--frames 120", false},
                                           ShotCase{"Headless", "--headless --frames 60", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DisplayTest, WithoutADisplayTheGameSaysHowToRunWithoutOne) {
    testing_support::TempDir dir;
    const Result result = runGame(dir, "--frames 5", false);
    EXPECT_NE(result.status, 0);
    // Exactly one line break means that the whole message is one line, and that line has to name
    // both ways out, --headless and --screenshot.
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_NE(result.errors.find("cannot open a window"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("--headless"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("--screenshot"), std::string::npos) << result.errors;
}

// With no frame drawn there is nothing to save, so the run must fail and must not leave even an
// empty file behind.
TEST_F(DisplayTest, AScreenshotOfNoFramesFails) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "shot.png";
    const Result result = runGame(dir, "--frames 0 --screenshot '" + file.string() + "'", true);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("could not write the screenshot"), std::string::npos) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A place that takes the file but not its bytes: the run fails and says so, rather than ending with status 0
// over a missing or cut PNG.
class ScreenshotNotWritten : public DisplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenshotNotWritten, FailsTheRun) {
    testing_support::TempDir dir;
    const Result result = runGame(dir, std::string("--headless --frames 3 --screenshot ") + GetParam(), true);
    EXPECT_EQ(result.status, 1) << result.errors;
    EXPECT_NE(result.errors.find("could not write the screenshot"), std::string::npos) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(Places, ScreenshotNotWritten, ::testing::Values("/dev/full", "/proc/version"),
                         [](const auto& test) {
                             // Test names may not contain slashes, so only the part after the last
                             // one is used: "/dev/full" becomes "full".
                             return std::string(test.param).substr(std::string(test.param).rfind('/') + 1);
                         });

}  // namespace
