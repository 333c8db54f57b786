#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The durable store of named integers and texts that the game keeps between runs: progress, settings, lives.
// Every write is on disk when it returns; reads are served from a copy in memory.
class PreferenceStore {
public:
    // Opens or creates the database file. A file that cannot be used is reported and left untouched, and the
    // store then keeps its values in memory for this run.
    PreferenceStore(std::filesystem::path file, Log& log);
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

private:
    using Value = std::variant<int, std::string>;
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Empty when the database is ready, else why the file cannot be used.
    std::string open();
    std::string checkHeader() const;
    std::string execute(const char* sql);
    Statement prepare(const char* sql);
    std::string load();
    std::string lastError() const;
    void write(std::string_view key, Value value);

    std::filesystem::path file_;
    Log& log_;
    // Declared before the statements, which must be finalized before the database closes.
    std::unique_ptr<sqlite3, DatabaseCloser> database_;
    Statement upsert_;
    Statement remove_;
    std::map<std::string, Value, std::less<>> values_;
    // After a failed disk write the memory copy may be ahead of the file, so equal values are written again.
    bool writeFailed_ = false;
};

}  // namespace engine
