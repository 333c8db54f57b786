// The write probe of the data folder: a fresh file of its own, never what already stands under its name.
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(DataFolder, IsCreatedAndLeftWithoutTheProbe) {
    TempDir base;
    const auto folder = base.path() / "a" / "gearwork";
    EXPECT_EQ(engine::prepareDataFolder(folder), "");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

// A link planted under the probe's name would have the game write into the file it points to.
TEST(DataFolder, AProbeNameLinkedToAFileLeavesThatFileAlone) {
    TempDir base;
    const auto precious = base.path() / "precious";
    std::ofstream(precious) << "keep me";
    fs::create_directory(base.path() / "data");
    fs::create_symlink(precious, base.path() / "data" / ".write-test");

    EXPECT_EQ(engine::prepareDataFolder(base.path() / "data"), "");
    EXPECT_EQ(readBytes(precious), "keep me");
    EXPECT_FALSE(fs::exists(fs::symlink_status(base.path() / "data" / ".write-test")));
}

TEST(DataFolder, AProbeNameLinkedToNothingCreatesNothingElsewhere) {
    TempDir base;
    fs::create_directory(base.path() / "data");
    fs::create_symlink(base.path() / "elsewhere", base.path() / "data" / ".write-test");

    EXPECT_EQ(engine::prepareDataFolder(base.path() / "data"), "");
    EXPECT_FALSE(fs::exists(fs::symlink_status(base.path() / "elsewhere")));
}

// A run killed between writing the probe and removing it leaves it behind; the next run is not stopped by it.
TEST(DataFolder, AProbeLeftByAKilledRunIsReplaced) {
    TempDir data;
    std::ofstream(data.path() / ".write-test") << "ok";
    EXPECT_EQ(engine::prepareDataFolder(data.path()), "");
    EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST(DataFolder, AFolderInTheProbesPlaceIsReportedAndKept) {
    TempDir data;
    fs::create_directory(data.path() / ".write-test");
    const std::string problem = engine::prepareDataFolder(data.path());
    EXPECT_TRUE(problem.starts_with("the data folder \"" + data.path().string() + "\" is not writable"))
        << problem;
    EXPECT_TRUE(fs::is_directory(data.path() / ".write-test"));
}

}  // namespace
