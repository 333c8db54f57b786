/*
 * Checks a key-value store kept in an SQLite file: what it gives back, when a write reaches the
 * disk, and what it does with a file it cannot use. The fixture gives each test its own folder and
 * log. A test usually prepares the file, opens a store on it, closes that store or leaves it open,
 * then opens a second one on the same path to see what the file holds. Raw SQLite connections play
 * the other program that owns or locks the file. Where the process itself has to be killed or
 * limited, the work runs in a child process and the parent judges it by its exit and by the file
 * it left.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <random>

#include "support/FileBytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::readBytes;
using testing_support::writeBytes;

// The fixed seed makes the damage the same in every run, so a failure can be repeated. Shorter
// results are prefixes of longer ones: 7 bytes are the first 7 of the 4096.
std::string randomBytes(std::size_t count) {
    std::mt19937 bits(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(bits() & 0xFF);
    }
    return bytes;
}

// Only lines of level Error count, so a test that expects one report is not disturbed by lines of
// other levels.
int errorLines(const Log& log) {
    int count = 0;
    for (const auto& line : log.lines()) {
        count += line.level == Log::Level::Error ? 1 : 0;
    }
    return count;
}

// Stores opened on log_ share it within a test, so a check that it is empty covers each of them,
// not just the last.
class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain '/'; the process id keeps parallel runs apart.
        std::string name =
            "gearwork-prefs-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name();
        // Left in, a '/' would split the name into nested folders. With it replaced, a case such
        // as RandomBytes gets one folder ending in "IsSetAsideAndAFreshStoreStarted_RandomBytes".
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = fs::temp_directory_path() / name;
        // A run that died before TearDown can leave a folder behind, and a process id can come
        // round again. Old files would then pass for this test's own.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Only builds the path. Nothing exists there until a test writes it or opens a store, so each
    // test chooses what the store will find.
    fs::path file() const { return folder_ / "prefs.db"; }

    fs::path folder_;
    Log log_;
};

// With no file yet, a read falls back to 0 or the empty text, or to the caller's own default.
// Starting a new store is normal and must leave the log empty.
TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefaults) {
    PreferenceStore store(file(), log_);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(store.hasKey("Level"));
    EXPECT_EQ(store.getInt("Level"), 0);
    EXPECT_EQ(store.getInt("Lives", 5), 5);
    EXPECT_EQ(store.getString("Math"), "");
    EXPECT_EQ(store.getString("Math", "never"), "never");
    EXPECT_TRUE(log_.lines().empty());
}

// Covers both ends of the int range, zero, a negative number and the empty key. The fallback 12345
// is none of the stored values, so a lost key cannot pass for a saved one.
TEST_F(PreferenceStoreTest, IntegersSurviveReopening) {
    const std::vector<std::pair<std::string, int>> values = {
        {"Level", 1},     {"Lives", 0},     {"Stars_7", 3}, {"Min", INT_MIN},
        {"Max", INT_MAX}, {"Negative", -1}, {"", 42}};
    {
        // The inner block destroys this store before the next one opens, so the later reads have
        // to come from the file.
        PreferenceStore store(file(), log_);
        for (const auto& [key, value] : values) {
            store.setInt(key, value);
            EXPECT_EQ(store.getInt(key, 12345), value) << key;
        }
    }
    PreferenceStore reopened(file(), log_);
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened.hasKey(key)) << key;
        EXPECT_EQ(reopened.getInt(key, 12345), value) << key;
    }
    EXPECT_TRUE(log_.lines().empty());
}

// The texts are chosen to break a store that builds SQL by joining strings, stops at a zero byte,
// or converts what it saves. The explicit length 3 is needed because the literal alone would end
// at its zero byte.
TEST_F(PreferenceStoreTest, TextsSurviveReopeningByteForByte) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Math", "2026-12-23 04:14:32"},
        {"Empty", ""},
        {"Digits", "123"},  // stays a text, not a number
        {"Unicode", "Zahnräder ⚙"},
        {"Zero byte", std::string("a\0b", 3)},
        {"'; DROP TABLE preferences; --", "\"); DELETE FROM preferences; --"},
        {"Long", std::string(200000, 'x')},
        {"Invalid UTF-8", "\xff\xfe\x80"}};
    {
        PreferenceStore store(file(), log_);
        for (const auto& [key, value] : values) {
            store.setString(key, value);
        }
    }
    PreferenceStore reopened(file(), log_);
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reopened.getString(key, "default"), value) << key;
    }
    // "123" was saved as text, so asking for an int gives the fallback -7 and not 123.
    EXPECT_EQ(reopened.getInt("Digits", -7), -7);
    EXPECT_TRUE(log_.lines().empty());
}

// Setting a key replaces both its value and its kind. Reading it as the other kind acts as if the
// key were missing: after setString, getInt gives the fallback -1.
TEST_F(PreferenceStoreTest, AKeyHoldsOneValueOfOneKind) {
    {
        PreferenceStore store(file(), log_);
        store.setInt("Lives", 4);
        EXPECT_EQ(store.getString("Lives", "none"), "none");
        store.setString("Lives", "four");
        EXPECT_EQ(store.getInt("Lives", -1), -1);
        EXPECT_EQ(store.getString("Lives"), "four");
        store.setInt("Lives", 3);
        store.setInt("Lives", 2);
    }
    PreferenceStore reopened(file(), log_);
    EXPECT_EQ(reopened.getInt("Lives"), 2);
    EXPECT_EQ(reopened.getString("Lives", "none"), "none");
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeleted) {
    {
        PreferenceStore store(file(), log_);
        store.setInt("Hint", 1);
        store.setString("Math", "2026-01-01 00:00:00");
        store.deleteKey("Hint");
        // Deleting a key that was never set is allowed and is no error, which the empty log at the
        // end confirms.
        store.deleteKey("Missing");
        EXPECT_FALSE(store.hasKey("Hint"));
        EXPECT_EQ(store.getInt("Hint", 9), 9);
    }
    PreferenceStore reopened(file(), log_);
    EXPECT_FALSE(reopened.hasKey("Hint"));
    EXPECT_TRUE(reopened.hasKey("Math"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, AWriteIsOnDiskBeforeTheCallReturns) {
    // The writer stays open on purpose. Had it been closed first, a store that saves only in its
    // destructor would pass too.
    PreferenceStore writer(file(), log_);
    writer.setInt("Level", 7);
    writer.setString("Math", "2026-12-23 04:14:32");
    // A second connection reads the file itself, not the writer's memory.
    PreferenceStore reader(file(), log_);
    EXPECT_EQ(reader.getInt("Level"), 7);
    EXPECT_EQ(reader.getString("Math"), "2026-12-23 04:14:32");
}

// SIGKILL cannot be caught, so no destructor or exit handler gets to finish the work in the child.
// What the parent reads afterwards was handed over by the write calls themselves.
TEST_F(PreferenceStoreTest, AProcessKilledRightAfterAWriteLosesNothing) {
    const fs::path path = file();
    EXPECT_EXIT(
        {
            Log childLog;
            PreferenceStore store(path, childLog);
            store.setInt("Lives", 3);
            store.setString("LifeUpdateTime", "2026-12-23 04:14:32");
            store.setInt("Lives", 2);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    PreferenceStore reopened(path, log_);
    EXPECT_TRUE(reopened.isPersistent());
    // The later of the two writes to the same key has to win, 2 and not 3.
    EXPECT_EQ(reopened.getInt("Lives"), 2);
    EXPECT_EQ(reopened.getString("LifeUpdateTime"), "2026-12-23 04:14:32");
}

// Other connections see writes made together only once the outermost group is done, and then all of them.
TEST_F(PreferenceStoreTest, WritesMadeTogetherReachTheFileAtTheEndOfTheOutermostGroup) {
    PreferenceStore writer(file(), log_);
    writer.writeTogether([&] {
        writer.setInt("Hint", 1);
        // The inner group ends here but must not commit by itself. The fresh connection opened
        // next still finds no "Sound".
        writer.writeTogether([&] { writer.setInt("Sound", 1); });
        EXPECT_FALSE(PreferenceStore(file(), log_).hasKey("Sound"));
        writer.setInt("Music", 0);
        // Inside the group the writer already sees its own value: 0, not the fallback 9.
        EXPECT_EQ(writer.getInt("Music", 9), 0);
    });
    PreferenceStore reader(file(), log_);
    EXPECT_EQ(reader.getInt("Hint"), 1);
    EXPECT_EQ(reader.getInt("Sound"), 1);
    EXPECT_EQ(reader.getInt("Music", 9), 0);
    EXPECT_TRUE(log_.lines().empty());
}

// Three levels of folders are missing below the test's folder, so creating just the last one would
// not be enough.
TEST_F(PreferenceStoreTest, CreatesMissingParentFolders) {
    const fs::path nested = folder_ / "a" / "b" / "c" / "prefs.db";
    {
        PreferenceStore store(nested, log_);
        EXPECT_TRUE(store.isPersistent());
        store.setInt("Level", 2);
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(PreferenceStore(nested, log_).getInt("Level"), 2);
}

// A file of zero bytes is a valid empty database to SQLite. It must not be treated as damaged and
// set aside, hence the check for an empty log.
TEST_F(PreferenceStoreTest, AnEmptyFileIsANewStore) {
    writeBytes(file(), "");
    PreferenceStore store(file(), log_);
    EXPECT_TRUE(store.isPersistent());
    store.setInt("Level", 3);
    EXPECT_EQ(PreferenceStore(file(), log_).getInt("Level"), 3);
    EXPECT_TRUE(log_.lines().empty());
}

// A damaged file of ours is moved aside with every byte kept, and a fresh store takes its place, so that the
// game saves again from now on; the player is told once.
struct DamageCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Puts the file into its damaged state before a store opens it. A plain function pointer is
    // enough because the lambdas passed in capture nothing.
    void (*spoil)(const fs::path& file);
};

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public testing::WithParamInterface<DamageCase> {};

// Follows one damaged file through the store's whole answer: set aside, replaced, reported once,
// and ordinary again at the next opening.
TEST_P(PreferenceStoreDamageTest, IsSetAsideAndAFreshStoreStarted) {
    GetParam().spoil(file());
    // Read after the damage and before the store opens, so the copy set aside can be compared with
    // exactly what was found.
    const std::string before = readBytes(file());
    {
        PreferenceStore store(file(), log_);
        EXPECT_TRUE(store.isPersistent());
        ASSERT_TRUE(store.setAside());
        EXPECT_EQ(*store.setAside(), folder_ / "prefs.db.damaged");
        // "key1" is among the rows damagePages saves, so finding it here would mean the old
        // content leaked into the fresh store.
        EXPECT_FALSE(store.hasKey("key1"));
        store.setInt("Lives", 4);
        const std::string notice = store.takeNoticeForPlayer();
        EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
        EXPECT_NE(notice.find("prefs.db.damaged"), std::string::npos) << notice;
        // Taking the notice clears it, so the player does not see it twice.
        EXPECT_EQ(store.takeNoticeForPlayer(), "");
    }
    ASSERT_EQ(errorLines(log_), 1);
    EXPECT_NE(log_.lines().front().text.find(file().string()), std::string::npos);
    EXPECT_EQ(readBytes(folder_ / "prefs.db.damaged"), before);
    PreferenceStore reopened(file(), log_);
    EXPECT_EQ(reopened.getInt("Lives"), 4);
    // The second opening finds a healthy file, so nothing is moved and there is no new notice.
    EXPECT_FALSE(reopened.setAside());
    EXPECT_EQ(reopened.takeNoticeForPlayer(), "");
}

void damagePages(const fs::path& file) {
    {
        Log log;
        PreferenceStore store(file, log);
        // 200 values of 100 characters make more than 20,000 bytes, so the file is sure to reach
        // past the first 4096 that stay intact. The block closes the store before the file is
        // read, which lets SQLite merge its write-ahead log into it.
        for (int i = 0; i < 200; ++i) {
            store.setString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    // Keep the header, scramble every page after the first.
    std::string bytes = readBytes(file);
    const std::string noise = randomBytes(bytes.size());
    for (std::size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = noise[i];
    }
    writeBytes(file, bytes);
}

// The cases differ in how early the damage shows: a file with no valid header, one shorter than a
// header, and one whose header is intact while the pages behind it are noise.
INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreDamageTest,
    testing::Values(
        DamageCase{"RandomBytes", [](const fs::path& file) { writeBytes(file, randomBytes(4096)); }},
        DamageCase{"FewRandomBytes", [](const fs::path& file) { writeBytes(file, randomBytes(7)); }},
        DamageCase{"DamagedPages", damagePages}),
    [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

// The plain ".damaged" name is taken, so the next copy gets "-2". The log's own suffix comes after
// that number: "prefs.db.damaged-2-wal".
TEST_F(PreferenceStoreTest, AnEarlierDamagedCopyIsNotOverwritten) {
    writeBytes(folder_ / "prefs.db.damaged", "first");
    writeBytes(file(), "second");
    writeBytes(folder_ / "prefs.db-wal", "its log");
    PreferenceStore store(file(), log_);
    EXPECT_EQ(store.setAside(), folder_ / "prefs.db.damaged-2");
    EXPECT_EQ(readBytes(folder_ / "prefs.db.damaged"), "first");
    EXPECT_EQ(readBytes(folder_ / "prefs.db.damaged-2"), "second");
    // The old log goes with its database, or the fresh store would read it.
    EXPECT_EQ(readBytes(folder_ / "prefs.db.damaged-2-wal"), "its log");
    EXPECT_TRUE(store.isPersistent());
}

// Another program's database, or something that is no file at all, is refused: left exactly as it is, the
// game runs with values in memory, and the player is told that progress will not be kept.
void sqlite(const fs::path& file, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    // ASSERT leaves only this helper, not the test that called it. It also needs a function
    // returning void.
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    // Closed before the store opens the file, so a refusal comes from the content and not from a
    // lock held here.
    sqlite3_close(database);
}

struct RefusalCase {
    const char* name;
    void (*spoil)(const fs::path& file);
    // A phrase the notice must contain. It tells apart the reasons for refusing, which otherwise
    // end in the same in-memory state.
    const char* noticeWord;
};

class PreferenceStoreRefusalTest : public PreferenceStoreTest,
                                   public testing::WithParamInterface<RefusalCase> {};

// A directory has no bytes to read as a file, so a fixed marker stands for it. The comparison then
// shows that it is still a directory.
std::string snapshot(const fs::path& file) {
    return fs::is_directory(file) ? "<directory>" : readBytes(file);
}

TEST_P(PreferenceStoreRefusalTest, RunsInMemoryAndLeavesTheFileAlone) {
    GetParam().spoil(file());
    const std::string before = snapshot(file());
    {
        PreferenceStore store(file(), log_);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_FALSE(store.setAside());
        EXPECT_EQ(store.getInt("Lives", 5), 5);
        // False before the first write and true after the changes below: running in memory is not
        // in itself an unsaved change.
        EXPECT_FALSE(store.hasUnsavedChanges());
        store.setInt("Lives", 4);
        store.setString("Math", "2026-12-23 04:14:32");
        EXPECT_EQ(store.getInt("Lives", 5), 4);
        EXPECT_EQ(store.getString("Math"), "2026-12-23 04:14:32");
        store.deleteKey("Lives");
        EXPECT_FALSE(store.hasKey("Lives"));
        EXPECT_TRUE(store.hasUnsavedChanges());
        // There is no usable file to save to, so the last attempt has to admit failure and not
        // drop the changes silently.
        EXPECT_FALSE(store.saveBeforeClosing());
        const std::string notice = store.takeNoticeForPlayer();
        EXPECT_NE(notice.find(GetParam().noticeWord), std::string::npos) << notice;
        EXPECT_NE(notice.find("will not be kept"), std::string::npos) << notice;
        EXPECT_EQ(store.takeNoticeForPlayer(), "");
    }
    // One error for the whole run, although two writes, a deletion and a closing save all had no
    // file to go to.
    ASSERT_EQ(errorLines(log_), 1);
    const auto& line = log_.lines().front().text;
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_EQ(snapshot(file()), before);
    // Opening a database can leave side files next to it. A refused file must gain neither a log
    // nor a copy set aside.
    EXPECT_FALSE(fs::exists(folder_ / "prefs.db-wal"));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.db.damaged"));
}

INSTANTIATE_TEST_SUITE_P(
    Refusal, PreferenceStoreRefusalTest,
    testing::Values(
        RefusalCase{"DirectoryInItsPlace",
                    [](const fs::path& file) {
                        // The folder is given content, so it cannot be mistaken for an empty
                        // leftover that may be removed.
                        fs::create_directories(file);
                        writeBytes(file / "inside", "keep me");
                    },
                    "cannot be opened"},
        RefusalCase{"AnotherProgramsDatabase",
                    [](const fs::path& file) {
                        sqlite(file,
                               "CREATE TABLE scores (name TEXT, points INTEGER); "
                               "INSERT INTO scores VALUES ('ada', 12)");
                    },
                    "another program"},
        RefusalCase{"AnotherProgramsTableOfTheSameName",
                    [](const fs::path& file) {
                        // The table has the store's name but other columns, so the name alone must
                        // not be enough to claim the file.
                        sqlite(file, "CREATE TABLE preferences (id INTEGER PRIMARY KEY, colour TEXT)");
                    },
                    "another program"},
        RefusalCase{"OurTableBesideAnotherOne",
                    [](const fs::path& file) {
                        // The first table is exactly the one accepted as the store's own in
                        // AStoreOfAnEarlierRunIsOurs. The second one alone makes the file foreign.
                        sqlite(file,
                               "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); "
                               "CREATE TABLE accounts (id INTEGER)");
                    },
                    "another program"}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

// A database with committed rows still in its write-ahead log, as a program that is running (or was killed)
// leaves it: the three files are copied while the program holds them open, so the log is not merged.
std::map<std::string, std::string> sideFilesCopiedWhileOpen(const fs::path& from, const fs::path& to,
                                                            const std::function<void(sqlite3*)>& fill) {
    sqlite3* database = nullptr;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(sqlite3_open(from.c_str(), &database), SQLITE_OK);
    fill(database);
    std::map<std::string, std::string> bytes;
    // The empty suffix stands for the database itself, so the map's "" entry holds the main file
    // and the other two its log and shared-memory index.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::copy_file(from.string() + suffix, to.string() + suffix, fs::copy_options::overwrite_existing);
        bytes[suffix] = readBytes(to.string() + suffix);
    }
    // Must come after the copying: when the last connection closes, SQLite merges the log into the
    // database and removes it.
    sqlite3_close(database);
    // Guards the set-up. With an empty log the tests built on this would pass without having tried
    // what they are for.
    EXPECT_FALSE(bytes["-wal"].empty());
    return bytes;
}

void run(sqlite3* database, const char* sql) {
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
}

TEST_F(PreferenceStoreTest, AForeignDatabaseWithALogIsLeftByteForByte) {
    const auto before = sideFilesCopiedWhileOpen(folder_ / "other.db", file(), [](sqlite3* database) {
        // Turning automatic checkpoints off keeps SQLite from moving the rows into the main file,
        // so the table made next exists only in the log.
        run(database, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
        run(database, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('in the log')");
    });
    {
        PreferenceStore store(file(), log_);
        EXPECT_FALSE(store.isPersistent());
        store.setInt("Level", 2);
    }
    // Compares the database, its log and its index, since merely opening and closing a database
    // with a log can change or delete them.
    for (const auto& [suffix, bytes] : before) {
        EXPECT_EQ(readBytes(file().string() + suffix), bytes) << "prefs.db" << suffix;
    }
}

TEST_F(PreferenceStoreTest, ADamagedStoreIsSetAsideWithItsLogAsFound) {
    {
        PreferenceStore store(file(), log_);
        for (int i = 0; i < 200; ++i) {
            store.setString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    // "Level" is added with checkpoints off, so it sits in the copied log and not in the copied
    // main file.
    auto before = sideFilesCopiedWhileOpen(file(), folder_ / "copy.db", [](sqlite3* database) {
        run(database, "PRAGMA wal_autocheckpoint = 0");
        run(database, "INSERT INTO preferences VALUES ('Level', 7)");
    });
    // The copy, with its pages after the first scrambled, becomes the store.
    std::string bytes = before[""];
    const std::string noise = randomBytes(bytes.size());
    for (std::size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = noise[i];
    }
    // The map now holds the scrambled main file, so it serves both as what gets written and as
    // what the set-aside copies must equal.
    before[""] = bytes;
    for (const auto& [suffix, content] : before) {
        writeBytes(file().string() + suffix, content);
    }
    {
        PreferenceStore store(file(), log_);
        ASSERT_EQ(store.setAside(), folder_ / "prefs.db.damaged");
        // "Level" was only in the old log. Finding it would mean the fresh store had picked up a
        // log left under its name.
        EXPECT_FALSE(store.hasKey("Level"));
    }
    for (const auto& [suffix, content] : before) {
        EXPECT_EQ(readBytes(folder_ / ("prefs.db.damaged" + std::string(suffix))), content)
            << "prefs.db.damaged" << suffix;
    }
}

// The file is made with plain SQL, without the store's help, so its table must be enough to
// recognise it. No notice and no log line may follow.
TEST_F(PreferenceStoreTest, AStoreOfAnEarlierRunIsOurs) {
    sqlite(file(),
           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); "
           "INSERT INTO preferences VALUES ('Level', 9)");
    PreferenceStore store(file(), log_);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("Level"), 9);
    EXPECT_EQ(store.takeNoticeForPlayer(), "");
    EXPECT_TRUE(log_.lines().empty());
}

// Another program holds the file's write lock: a write gives up at once instead of waiting out a long busy
// timeout within the frame, the value stays pending in memory and reaches the file once the lock is gone.
class LockedPreferenceStoreTest : public PreferenceStoreTest {
protected:
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. Call it after a
    // store has been opened, so that the file is already set up when the lock falls.
    void lock() {
        ASSERT_EQ(sqlite3_open(file().c_str(), &other_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock() {
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        // The null tells TearDown that no lock is left, so the connection is not closed twice.
        other_ = nullptr;
    }
    // A failed ASSERT can end a test while the lock is held. The connection has to go before the
    // base class deletes the folder.
    void TearDown() override {
        if (other_ != nullptr) {
            unlock();
        }
        PreferenceStoreTest::TearDown();
    }
    sqlite3* other_ = nullptr;
};

TEST_F(LockedPreferenceStoreTest, AWriteDoesNotWaitAndIsSavedOnceTheLockIsGone) {
    PreferenceStore store(file(), log_);
    store.setInt("Level", 2);
    store.setInt("Stars_1", 3);
    lock();
    // Three operations are timed together. If even one of them waited out the 2 s, the limit of
    // 1000 ms would be passed.
    const auto started = std::chrono::steady_clock::now();
    store.setInt("Level", 3);
    store.setString("Math", "2026-12-23 04:14:32");
    store.deleteKey("Stars_1");
    // Well under the long busy timeout a write used to wait (2 s), each time.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    EXPECT_EQ(store.getInt("Level"), 3);
    EXPECT_TRUE(store.hasUnsavedChanges());
    // Enough calls for several attempts while the lock is held. They must neither lose the changes
    // nor add an error for each attempt.
    for (int frame = 0; frame < 3 * PreferenceStore::kRetryFrames; ++frame) {
        store.retryPendingWrites();
    }
    EXPECT_TRUE(store.hasUnsavedChanges());
    const std::string notice = store.takeNoticeForPlayer();
    EXPECT_NE(notice.find("cannot be saved right now: another program is using the save file"),
              std::string::npos)
        << notice;
    EXPECT_EQ(errorLines(log_), 1);

    unlock();
    // The lock is gone but no retry has run yet, so the file still shows 2 while the store already
    // answers 3.
    EXPECT_EQ(PreferenceStore(file(), log_).getInt("Level"), 2);
    // One call stands for one frame. An attempt falls within kRetryFrames calls, so this loop is
    // just long enough to be sure of one.
    for (int frame = 0; frame < PreferenceStore::kRetryFrames; ++frame) {
        store.retryPendingWrites();
    }
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(log_.contains("Preferences: saved to '" + file().string() + "' again"));
    Log readerLog;
    PreferenceStore reader(file(), readerLog);
    EXPECT_EQ(reader.getInt("Level"), 3);
    EXPECT_EQ(reader.getString("Math"), "2026-12-23 04:14:32");
    EXPECT_FALSE(reader.hasKey("Stars_1"));
    EXPECT_EQ(store.takeNoticeForPlayer(), "");
}

// The commits in the write-ahead log after its first `fromByte` bytes: frames whose header names the size of
// the database after the commit. A kill between two commits keeps the first and loses the second; within one
// it keeps both or neither.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Goes through unsigned char because a plain char from 0x80 up may be negative and would
        // set the higher bits. The bytes 00 00 10 00 give 0, 0, 16 and then 4096. The caller makes
        // sure that four bytes are there from `at` on.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Walks the log frame by frame and counts those that end a commit. A commit that changed three
// pages has three frames but adds 1, as only its last one carries a size. `fromByte` must be 0 or
// lie on a frame boundary, such as the log's size between two commits.
int commitsInLog(const fs::path& log, std::size_t fromByte) {
    const std::string bytes = readBytes(log);
    constexpr std::size_t kLogHeader = 32;
    constexpr std::size_t kFrameHeader = 24;
    if (bytes.size() < kLogHeader) {
        return 0;
    }
    // The page size stands at byte 8 of the log's header, and each frame is its own header plus
    // one page. Pages of 4096 bytes give frames of 4120.
    const std::size_t frame = kFrameHeader + bigEndian(bytes, 8);
    int commits = 0;
    // The maximum skips the log's header when counting from 0. With 4120-byte frames and three of
    // them, the log has 32 + 3 * 4120 = 12392 bytes. Starting at 4152, the loop visits 4152 and
    // 8272, then stops. An incomplete frame at the end is not counted.
    for (std::size_t at = std::max(fromByte, kLogHeader); at + frame <= bytes.size(); at += frame) {
        commits += bigEndian(bytes, at + 4) != 0 ? 1 : 0;
    }
    return commits;
}

// Lives and the start of their refill period belong together: a cut between them would pay back or take a
// life. However the keys came to wait (written together, or held back by a lock), they reach the file in one
// commit.
TEST_F(LockedPreferenceStoreTest, PendingKeysReachTheFileInOneCommit) {
    PreferenceStore store(file(), log_);
    store.setInt("Lives", 5);
    const fs::path wal = folder_ / "prefs.db-wal";
    // The store stays open throughout, so the log is still there to be measured, and new frames
    // are added behind this size.
    std::size_t before = fs::file_size(wal);
    store.writeTogether([&] {
        store.setInt("Lives", 4);
        store.setString("LifeUpdateTime", "2026-12-23 04:14:32");
    });
    EXPECT_EQ(commitsInLog(wal, before), 1);

    lock();
    // These two are not written together: each is turned away by the lock separately, yet the
    // retry has to save both in one commit.
    store.setInt("Lives", 3);
    store.setString("LifeUpdateTime", "2026-12-23 04:29:32");
    unlock();
    // Measured after the lock is released and before the first retry, so only the frames of that
    // retry are counted.
    before = fs::file_size(wal);
    for (int frame = 0; frame < PreferenceStore::kRetryFrames; ++frame) {
        store.retryPendingWrites();
    }
    ASSERT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(commitsInLog(wal, before), 1);
    Log readerLog;
    PreferenceStore reader(file(), readerLog);
    EXPECT_EQ(reader.getInt("Lives"), 3);
    EXPECT_EQ(reader.getString("LifeUpdateTime"), "2026-12-23 04:29:32");
}

// Another program holds the whole file when the game starts (an exclusive lock): the game plays from
// defaults in memory and says so; at a save after the lock is gone the file is opened, the progress it holds
// stands, and this run's changes to keys it does not hold are saved beside it.
TEST_F(PreferenceStoreTest, AFileLockedAtTheStartIsOpenedAtALaterSave) {
    {
        PreferenceStore store(file(), log_);
        store.setInt("Level", 9);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // In this locking mode SQLite keeps the lock after COMMIT, until the connection closes. The
    // file is therefore shut to readers as well as writers.
    run(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
    PreferenceStore store(file(), log_);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_NE(store.takeNoticeForPlayer().find("cannot be opened right now"), std::string::npos);
    // The file holds 9 for this key, which the store cannot know yet. Once the file opens, the 9
    // stands and this 1 gives way, while "Hint" is not in the file and is saved.
    store.setInt("Level", 1);
    store.setInt("Hint", 0);
    EXPECT_FALSE(store.isPersistent()) << "still locked";
    sqlite3_close(other);

    for (int frame = 0; frame < PreferenceStore::kRetryFrames; ++frame) {
        store.retryPendingWrites();
    }
    ASSERT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("Level"), 9);
    EXPECT_EQ(store.getInt("Hint"), 0);
    EXPECT_NE(store.takeNoticeForPlayer().find("could be opened after all"), std::string::npos);
    EXPECT_FALSE(store.hasUnsavedChanges());
    Log readerLog;
    PreferenceStore reader(file(), readerLog);
    EXPECT_EQ(reader.getInt("Level"), 9);
    EXPECT_EQ(reader.getInt("Hint"), 0);
}

// A disk with no room at the start (here: the file-size limit of a child process): the game plays on, and
// once there is room again its changes reach the file.
void startOnAFullDisk(const fs::path& file) {
    // By default a write past the limit kills the process. With the signal ignored, the write
    // fails with an error instead, as it does on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is 0. The hard limit stays unlimited, since an ordinary process could
    // not raise the soft one again beyond it.
    rlimit limit{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    Log log;
    PreferenceStore store(file, log);
    const bool toldAtStart = store.takeNoticeForPlayer().find("right now") != std::string::npos;
    store.setInt("Level", 3);
    const bool inMemory = !store.isPersistent() && store.getInt("Level") == 3;
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int frame = 0; frame < PreferenceStore::kRetryFrames; ++frame) {
        store.retryPendingWrites();
    }
    // Leaves without running destructors, so the save has to have come from the retries and not
    // from closing the store. The parent sees one exit code, 0 only if all four conditions hold.
    std::_Exit(toldAtStart && inMemory && store.isPersistent() && !store.hasUnsavedChanges() ? 0 : 1);
}

TEST_F(PreferenceStoreTest, AFullDiskAtTheStartIsTriedAgainOnceThereIsRoom) {
    EXPECT_EXIT(startOnAFullDisk(file()), testing::ExitedWithCode(0), "");
    EXPECT_EQ(PreferenceStore(file(), log_).getInt("Level"), 3);
}

TEST_F(LockedPreferenceStoreTest, WhatIsPendingAtTheEndIsSavedBeforeClosing) {
    {
        PreferenceStore store(file(), log_);
        lock();
        store.setInt("Lives", 1);
        unlock();
        // No frames have passed since the lock went away, so this call has to save at once and not
        // wait for the next retry.
        EXPECT_TRUE(store.saveBeforeClosing());
    }
    EXPECT_EQ(PreferenceStore(file(), log_).getInt("Lives"), 1);
}

TEST_F(LockedPreferenceStoreTest, ChangesStillLockedOutAtTheEndAreReported) {
    {
        PreferenceStore store(file(), log_);
        lock();
        store.setInt("Lives", 1);
        EXPECT_FALSE(store.saveBeforeClosing());
        EXPECT_TRUE(log_.contains("Preferences: 1 change of this run could not be saved to '" +
                                  file().string() + "'"));
    }
    // Released only after the store is gone, so closing it had no chance to save either, and the
    // key must be missing from the file.
    unlock();
    EXPECT_FALSE(PreferenceStore(file(), log_).hasKey("Lives"));
}

TEST_F(PreferenceStoreTest, AReadOnlyFileKeepsItsProgressAndSaysItCannotSave) {
    // Permission bits do not stop the superuser, so the write would succeed and there would be
    // nothing to test.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes to read-only files";
    }
    // The temporary store is destroyed at the end of this statement, so the value is in the file
    // before writing is forbidden.
    PreferenceStore(file(), log_).setInt("Level", 7);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    PreferenceStore store(file(), log_);
    EXPECT_EQ(store.getInt("Level"), 7);
    store.setInt("Level", 8);
    store.setInt("Lives", 2);
    // The new value answers from memory although the file still holds 7. Both failed writes
    // together give one error line.
    EXPECT_EQ(store.getInt("Level"), 8);
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_NE(store.takeNoticeForPlayer().find("read-only"), std::string::npos);
    EXPECT_EQ(errorLines(log_), 1);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedIsReported) {
    // A regular file stands where the parent folder would have to be, so creating that folder must
    // fail, even for the superuser.
    writeBytes(folder_ / "blocker", "x");
    const fs::path inside = folder_ / "blocker" / "prefs.db";
    PreferenceStore store(inside, log_);
    EXPECT_FALSE(store.isPersistent());
    store.setInt("Level", 1);
    EXPECT_EQ(store.getInt("Level"), 1);
    EXPECT_NE(store.takeNoticeForPlayer(), "");
    ASSERT_EQ(errorLines(log_), 1);
    EXPECT_NE(log_.lines().front().text.find(inside.string()), std::string::npos);
    // The file in the way belongs to someone else and must not be removed or replaced to make
    // room.
    EXPECT_EQ(readBytes(folder_ / "blocker"), "x");
}

}  // namespace
}  // namespace engine
