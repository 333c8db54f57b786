/*
 * Drives Storage over real folders and checks what a call answers, which bytes and names are then
 * on disk, and how many lines reached the log. The fixture gives a test its own empty root folder
 * and log; files are planted and inspected with plain streams, so the checks do not lean on the
 * class under test. Failures are staged around the call: one in a child process with a file-size
 * limit, one through a replaced write call. Leftover temporaries are cleaned up by the
 * constructor, so tests plant them before they build a Storage.
 */
#include "engine/Storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/FileBytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::namesIn;

// A file that cannot be opened reads as an empty string, so an empty result alone does not prove
// that the file exists.
std::string readBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

// Nothing clears the log during a test, so the counts expected from this are running totals, not
// lines per call.
int linesAt(const Log& log, Log::Level level) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const Log::Line& line) { return line.level == level; }));
}

class StorageTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain '/'; the process id keeps parallel runs apart.
        std::string name = "gearwork-storage-" + std::to_string(getpid()) + "-" + test->test_suite_name() +
                           "-" + test->name();
        // A slash left in the name would turn the one folder into nested ones.
        std::replace(name.begin(), name.end(), '/', '_');
        root_ = fs::temp_directory_path() / name;
        // A run that died before TearDown may have left its folder under the same process id.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    Log log_;
};

TEST_F(StorageTest, CreatesItsFolder) {
    const fs::path folder = root_ / "data" / "saves";
    Storage storage(folder, log_);
    EXPECT_EQ(storage.directory(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StorageTest, WritesReadsAndReplacesWholeFiles) {
    Storage storage(root_ / "data", log_);
    // The order matters: a short content follows a longer one, so bytes left over from the old
    // file would show, as when "last" replaces 300000 bytes. The binary string needs its length, 3
    // + 7 + 1 = 11, because a plain literal would end at its leading zero byte.
    const std::vector<std::string> contents = {"first", "", std::string("\0\x01\xff binary\0", 11),
                                               std::string(300000, 'z'), "last"};
    EXPECT_FALSE(storage.exists("Achievement.dat"));
    EXPECT_FALSE(storage.readFile("Achievement.dat").has_value());
    for (const std::string& content : contents) {
        ASSERT_TRUE(storage.writeFile("Achievement.dat", content));
        EXPECT_TRUE(storage.exists("Achievement.dat"));
        EXPECT_EQ(storage.readFile("Achievement.dat"), content);
        EXPECT_EQ(readBytes(root_ / "data" / "Achievement.dat"), content);
    }
    // No temporary file is left behind.
    EXPECT_EQ(namesIn(root_ / "data"), std::vector<std::string>{"Achievement.dat"});
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StorageTest, FilesOutliveTheStorageObject) {
    // The first Storage is a temporary, gone at the end of this statement, so the next line can
    // only find the content on disk.
    Storage(root_, log_).writeFile("save", "kept");
    EXPECT_EQ(Storage(root_, log_).readFile("save"), "kept");
}

class StorageBadNameTest : public StorageTest, public testing::WithParamInterface<std::string> {};

TEST_P(StorageBadNameTest, IsRefusedWithALogLine) {
    const fs::path folder = root_ / "inner";
    Storage storage(folder, log_);
    // This file is a sibling of the storage folder, exactly where "../outside" would lead if the
    // name were followed.
    writeBytes(root_ / "outside", "secret");
    const std::string& name = GetParam();

    EXPECT_FALSE(storage.writeFile(name, "overwritten"));
    EXPECT_FALSE(storage.exists(name));
    EXPECT_FALSE(storage.readFile(name).has_value());

    // One error line for each of the three calls above, whichever name was given.
    EXPECT_EQ(linesAt(log_, Log::Level::Error), 3);
    EXPECT_EQ(readBytes(root_ / "outside"), "secret");
    EXPECT_TRUE(namesIn(folder).empty());
}

// The last name holds a zero byte, hence the explicit length 4 + 1 + 4 = 9; passed on as a C
// string it would end early and mean "file". An absolute name is dangerous in another way: joining
// it to a path with "/" replaces the folder altogether.
INSTANTIATE_TEST_SUITE_P(Names, StorageBadNameTest,
                         testing::Values("", ".", "..", "../outside", "sub/file", "/tmp/file", "..\\outside",
                                         "file/", std::string("file\0.txt", 9)));

TEST_F(StorageTest, PlainNamesThatLookOddAreAllowed) {
    Storage storage(root_, log_);
    // 255 bytes is the longest name common Linux file systems take, so a temporary named by adding
    // to the target's name would not fit.
    const std::vector<std::string> names = {
        "...", "..a", ".hidden", "name with spaces", "ünïcödé", std::string(255, 'n')};
    for (const std::string& name : names) {
        EXPECT_TRUE(storage.writeFile(name, name)) << name;
        EXPECT_EQ(storage.readFile(name), name) << name;
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StorageTest, AFolderThatCannotBeCreatedIsReportedAndWritesFail) {
    writeBytes(root_ / "blocker", "x");
    Storage storage(root_ / "blocker", log_);
    // This line comes from the constructor, which reports the failure but still leaves an object
    // that can be called.
    EXPECT_EQ(linesAt(log_, Log::Level::Error), 1);
    EXPECT_FALSE(storage.writeFile("save", "data"));
    EXPECT_FALSE(storage.readFile("save").has_value());
    // The total rises from 1 to 2: the failed write and the failed read together add a single
    // line.
    EXPECT_EQ(linesAt(log_, Log::Level::Error), 2);
    EXPECT_EQ(readBytes(root_ / "blocker"), "x");
}

TEST_F(StorageTest, ADirectoryInPlaceOfTheFileIsReportedAndKept) {
    Storage storage(root_, log_);
    fs::create_directories(root_ / "save");
    writeBytes(root_ / "save" / "inside", "keep");
    EXPECT_FALSE(storage.exists("save"));
    EXPECT_FALSE(storage.readFile("save").has_value());
    EXPECT_FALSE(storage.writeFile("save", "data"));
    EXPECT_EQ(linesAt(log_, Log::Level::Error), 2);
    EXPECT_EQ(readBytes(root_ / "save" / "inside"), "keep");
    // The refused write leaves no temporary beside the directory either.
    EXPECT_EQ(namesIn(root_), std::vector<std::string>{"save"});
}

// Runs in a child process: exits with 0 when a write larger than the allowed file size fails with one log
// line.
void writeBeyondTheFileSizeLimit(const fs::path& folder) {
    // By default this signal ends the process; ignored, it lets the oversized write return an
    // error that Storage can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    Log log;
    Storage storage(folder, log);
    const bool written = storage.writeFile("Achievement.dat", std::string(100000, 'n'));
    // Only the exit status reaches the parent. Leaving by _Exit skips the exit handlers and static
    // destructors the child shares with the test program. If the limit could not be set, the write
    // succeeds and the status is 1.
    std::_Exit(!written && log.lines().size() == 1 ? 0 : 1);
}

// A write that fails halfway (here: the file-size limit of the process) keeps the old content whole and
// leaves no temporary file. The limit is set in a child process, so the test itself is not affected.
TEST_F(StorageTest, AFailedWriteLeavesTheOldFileIntact) {
    const fs::path folder = root_;
    {
        Storage storage(folder, log_);
        ASSERT_TRUE(storage.writeFile("Achievement.dat", "old content"));
    }
    EXPECT_EXIT(writeBeyondTheFileSizeLimit(folder), testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(folder / "Achievement.dat"), "old content");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Achievement.dat"});
}

// The size is looked at before anything is read: a sparse file of 2 GiB costs no memory to refuse.
TEST_F(StorageTest, AFileOverTheSizeLimitIsRefusedBeforeItIsRead) {
    Storage storage(root_, log_);
    writeBytes(root_ / "exact", "four");
    writeBytes(root_ / "huge", "");
    // Growing an empty file this way leaves a hole instead of written data. The wide type is
    // needed because 2 << 30 does not fit in a 32-bit int; the result, 2147483648, is the size
    // looked for in the log below.
    fs::resize_file(root_ / "huge", std::uintmax_t{2} << 30);
    // The limit is inclusive: four bytes pass with a limit of 4 and are refused with 3.
    EXPECT_EQ(storage.readFile("exact", 4), "four");
    EXPECT_EQ(storage.readFile("exact"), "four");
    EXPECT_FALSE(storage.readFile("exact", 3).has_value());
    EXPECT_FALSE(storage.readFile("huge", 1 << 20).has_value());
    // Asserted, not just expected, because the next check calls back() on the lines.
    ASSERT_EQ(linesAt(log_, Log::Level::Error), 2);
    EXPECT_NE(log_.lines().back().text.find("2147483648 bytes"), std::string::npos)
        << log_.lines().back().text;
}

TEST_F(StorageTest, RenameReplacesWithinTheFolderAndRefusesPaths) {
    Storage storage(root_, log_);
    writeBytes(root_ / "save", "new");
    writeBytes(root_ / "aside", "old");
    EXPECT_TRUE(storage.rename("save", "aside"));
    EXPECT_EQ(namesIn(root_), std::vector<std::string>{"aside"});
    EXPECT_EQ(readBytes(root_ / "aside"), "new");
    EXPECT_FALSE(storage.rename("aside", "../outside"));
    EXPECT_FALSE(storage.rename("missing", "other"));
    EXPECT_EQ(namesIn(root_), std::vector<std::string>{"aside"});
}

TEST_F(StorageTest, TemporariesOfAnInterruptedWriteAreCleanedUp) {
    // The two partial names differ in length after the dash: six characters here, which the
    // clean-up takes, and seven in "notours", which it leaves.
    writeBytes(root_ / ".partial-a1B2c3", "half a save");
    writeBytes(root_ / ".partial-notours", "someone else's");
    writeBytes(root_ / "save", "whole");
    Storage storage(root_, log_);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(namesIn(root_), (std::vector<std::string>{".partial-notours", "save"}));
    EXPECT_EQ(storage.readFile("save"), "whole");
}

// Another copy of the game writing at the same moment: its temporary is locked while it is written, and a
// start's clean-up leaves it alone.
TEST_F(StorageTest, TheCleanUpLeavesAWriteUnderWayAlone) {
    // "Locked" has six characters like a real leftover, so only the lock below can spare the file.
    writeBytes(root_ / ".partial-Locked", "being written");
    const int writing = ::open((root_ / ".partial-Locked").c_str(), O_RDWR);
    ASSERT_GE(writing, 0);
    // A flock belongs to the opened file, not to the process, so it also holds against a second
    // open made by the Storage below.
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    { Storage storage(root_, log_); }
    // Checked before the close, which gives up the lock.
    EXPECT_EQ(namesIn(root_), std::vector<std::string>{".partial-Locked"});
    ::close(writing);
}

// The lock is taken by every write: a clean-up that runs while a write is under way cannot take its file.
class CleanUpDuringTheWrite : public StorageCalls {
public:
    explicit CleanUpDuringTheWrite(fs::path folder) : folder_(std::move(folder)) {}
    // Building a second Storage runs its clean-up at the moment the first has made its temporary
    // but not yet filled it. Without a lock the file would be deleted here. The real write then
    // follows, so the outer call can finish normally.
    ssize_t write(int descriptor, const void* bytes, std::size_t size) override {
        Log log;
        Storage other(folder_, log);
        return StorageCalls::write(descriptor, bytes, size);
    }

private:
    fs::path folder_;
};

TEST_F(StorageTest, AWriteHoldsItsTemporaryAgainstTheCleanUp) {
    Storage storage(root_, log_);
    // Set on this object alone; the Storage built inside the replaced write has its own calls.
    storage.useCalls(std::make_shared<CleanUpDuringTheWrite>(root_));
    EXPECT_TRUE(storage.writeFile("Achievement.dat", "unlocked"));
    EXPECT_EQ(readBytes(root_ / "Achievement.dat"), "unlocked");
}

}  // namespace
}  // namespace engine
