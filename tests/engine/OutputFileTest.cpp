// Output files (screenshots, recordings, reports) are written to the last byte or reported: a place that
// takes the file but not its bytes never passes for a written file.
#include "engine/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include "support/FileBytes.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::namesIn;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(OutputFile, WritesANewFileAndReplacesAnOldOneWhole) {
    TempDir dir;
    const auto file = dir.path() / "shot.png";
    EXPECT_EQ(engine::writeOutputFile(file, "first"), "");
    EXPECT_EQ(readBytes(file), "first");
    ::chmod(file.c_str(), 0640);
    EXPECT_EQ(engine::writeOutputFile(file, "second, longer"), "");
    EXPECT_EQ(readBytes(file), "second, longer");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"shot.png"});
}

TEST(OutputFile, PlacesThatRefuseTheBytesAreReported) {
    TempDir dir;
    EXPECT_NE(engine::writeOutputFile("/dev/full", "bytes"), "");
    EXPECT_NE(engine::writeOutputFile("/proc/version", "bytes"), "");
    EXPECT_EQ(engine::writeOutputFile(dir.path(), "bytes"), "it is a folder");
    EXPECT_NE(engine::writeOutputFile(dir.path() / "missing" / "shot.png", "bytes"), "");
}

// A disk that fills up half-way (here: the file-size limit of a child process) leaves the old file as it was
// and no part of the new one.
void writeBeyondTheFileSizeLimit(const fs::path& file) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string problem = engine::writeOutputFile(file, std::string(100000, 'n'));
    std::_Exit(problem.empty() ? 1 : 0);
}

TEST(OutputFile, AFullDiskLeavesTheOldFileAndNoTruncatedOne) {
    TempDir dir;
    const auto file = dir.path() / "shot.png";
    writeBytes(file, "old picture");
    EXPECT_EXIT(writeBeyondTheFileSizeLimit(file), testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(file), "old picture");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"shot.png"});
    EXPECT_EXIT(writeBeyondTheFileSizeLimit(dir.path() / "new.png"), testing::ExitedWithCode(0), "");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"shot.png"});
}

}  // namespace
