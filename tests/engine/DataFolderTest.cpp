// The write probe of the data folder: a fresh file of its own, never what already stands under its name.
#include "engine/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// Copies of the game started together on one folder: each probe has a name of its own, so none takes
// another's away and none is refused.
TEST(DataFolder, ManyStartsAtOnceAreAllLetIn) {
    TempDir data;
    std::atomic<int> refused{0};
    std::vector<std::thread> starts;
    for (int copy = 0; copy < 8; ++copy) {
        starts.emplace_back([&] {
            for (int start = 0; start < 40; ++start) {
                refused += engine::prepareDataFolder(data.path()).empty() ? 0 : 1;
            }
        });
    }
    for (auto& start : starts) {
        start.join();
    }
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(fs::is_empty(data.path()));
}

// What stands under the name a probe once had (a link planted there, a folder, a probe of a killed run) is
// neither followed nor removed, nor in the way.
TEST(DataFolder, WhatStandsUnderAnOldProbeNameIsLeftAlone) {
    TempDir base;
    const auto precious = base.path() / "precious";
    std::ofstream(precious) << "keep me";
    const auto data = base.path() / "data";
    fs::create_directory(data);
    fs::create_symlink(precious, data / ".write-test");
    fs::create_symlink(base.path() / "elsewhere", data / ".write-test-dangling");
    fs::create_directory(data / ".write-test-folder");

    EXPECT_EQ(engine::prepareDataFolder(data), "");
    EXPECT_EQ(readBytes(precious), "keep me");
    EXPECT_TRUE(fs::is_symlink(data / ".write-test"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(base.path() / "elsewhere")));
    EXPECT_TRUE(fs::is_directory(data / ".write-test-folder"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 3);
}

// A disk without room (here: the file-size limit of a child process) is no reason to refuse the folder: the
// game plays on, and its stores say that they cannot save.
void prepareOnAFullDisk(const fs::path& folder) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::_Exit(engine::prepareDataFolder(folder).empty() ? 0 : 1);
}

TEST(DataFolder, AFullDiskIsLetIn) {
    TempDir data;
    EXPECT_EXIT(prepareOnAFullDisk(data.path()), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_empty(data.path()));
}

}  // namespace
