#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/DataFolderLock.h"
#include "engine/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The durable store of named integers and texts that the game keeps between runs: progress, settings, lives.
// A write is on disk when it returns, unless the disk refused it; then it is kept and tried again. Reads are
// served from a copy in memory.
class PreferenceStore {
public:
    // Opens or creates the database file. A damaged file is set aside (renamed, never deleted) and a fresh
    // one started; a file that is not ours, or one that cannot be used at all, is left untouched and the
    // store then keeps its values in memory for this run. Either way the player is told (noticeForPlayer).
    // Read-only access (another copy of the game writes the folder) reads the file's values from a copy and
    // keeps every change of this run in memory, telling the player so.
    PreferenceStore(std::filesystem::path file, Log& log, FolderAccess access = FolderAccess::ReadWrite);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool hasKey(std::string_view key) const;
    // A key holds either an integer or a text; reading it as the other kind yields the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    // The writes that `writes` makes reach the disk in one commit: a crash or a kill leaves all of them or
    // none. Within another writeTogether they join the outer commit.
    void writeTogether(const std::function<void()>& writes);

    // False when the file could not be used and nothing of this run will be remembered.
    bool isPersistent() const { return database_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved to at the start, if it was.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

    // Writes the disk refused (locked by another program, read-only, full) are kept and tried again here; the
    // engine calls it once a frame, and it tries at most every kRetryFrames calls, never waiting long. A file
    // that could not be opened at the start (another program's lock, a full disk) is tried again here and at
    // the next write: once it opens, what it holds stands, and this run's changes to keys it does not hold
    // are added.
    void retryPendingWrites();
    // Changes of this run that are not on disk (all of them, when the store runs in memory).
    bool hasUnsavedChanges() const { return !pending_.empty() || (!database_ && changedInMemory_); }
    // The last try at the end of a run, waiting for a lock a while; false if changes of the run stay unsaved.
    bool saveBeforeClosing();

    // What the player should be told about their saved progress, in plain words, each kind of trouble once;
    // empty when there is nothing new. Taking it clears it.
    std::string takeNoticeForPlayer();

    static constexpr int kRetryFrames = 30;

private:
    using Value = std::variant<int, std::string>;
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    // Why a file cannot be opened, and what that means for it.
    struct OpenProblem {
        enum class Kind { None, Unusable, Damaged, Foreign };
        Kind kind = Kind::None;
        std::string reason;
        // Another program's lock, a full disk, a failing read: worth trying again later.
        bool mayPass = false;
    };

    void openOrStartAfresh();
    void closeDatabase();
    OpenProblem open(int busyTimeoutMilliseconds);
    void tryReopen();
    OpenProblem checkHeader() const;
    OpenProblem inspectCopy(bool loadValues);
    void openForReadingOnly();
    bool hasPreferencesTable();
    OpenProblem checkContents();
    std::string checkOwnership();
    std::string prepareForWriting();
    OpenProblem problemFromLastError() const;
    bool moveAside();
    std::string execute(const char* sql);
    Statement prepare(const char* sql);
    std::string load();
    std::string lastError() const;
    void write(std::string_view key, std::optional<Value> value);
    bool flushPending();
    bool writePendingKey(const std::string& key);
    void reportWriteFailure();
    void tellPlayer(std::string text);

    std::filesystem::path file_;
    Log& log_;
    FolderAccess access_;
    // Declared before the statements, which must be finalized before the database closes.
    std::unique_ptr<sqlite3, DatabaseCloser> database_;
    Statement upsert_;
    Statement remove_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys whose value (or absence) in memory has not reached the file yet.
    std::set<std::string, std::less<>> pending_;
    std::optional<std::filesystem::path> setAside_;
    bool changedInMemory_ = false;
    // The file could not be opened at the start for a reason that may pass: it is tried again at saves.
    bool reopenLater_ = false;
    bool failing_ = false;
    bool toldCannotSave_ = false;
    // saveBeforeClosing ran, and nothing changed since: the destructor need not wait for a lock again.
    bool closingTried_ = false;
    int framesSinceRetry_ = 0;
    // Depth of writeTogether calls: their writes are flushed when the outermost returns.
    int writingTogether_ = 0;
    std::string notice_;
};

}  // namespace engine
