#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/Persistence.h"

namespace engine {

namespace {

// Every SQLite database starts with these 16 bytes.
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};

// A foreign database or another program holding a lock gets this long before a write gives up.
constexpr int kBusyTimeoutMilliseconds = 2000;

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The bound bytes are used only until the statement is reset, within the caller, so SQLite need not copy them
// (a null destructor). An empty view may have no data pointer, which SQLite would bind as NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), nullptr, SQLITE_UTF8);
}

}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    const std::string problem = open();
    if (problem.empty()) {
        return;
    }
    upsert_.reset();
    remove_.reset();
    database_.reset();
    values_.clear();
    log_.error("Preferences file " + inQuotes(file_.string()) + " cannot be used (" + problem +
               "); the game runs with defaults kept in memory and the file is left as it is");
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    write(key, value);
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::string(defaultValue);
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end() && !writeFailed_) {
        return;
    }
    if (database_) {
        sqlite3_stmt* statement = remove_.get();
        bindText(statement, 1, key);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            writeFailed_ = true;
            log_.error("Preferences: cannot delete " + inQuotes(key) + " from " + inQuotes(file_.string()) +
                       ": " + lastError());
        } else {
            persistence::flush();
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (found != values_.end()) {
        values_.erase(found);
    }
}

std::string PreferenceStore::open() {
    if (file_.empty()) {
        return "no file name given";
    }
    if (const std::filesystem::path folder = file_.parent_path(); !folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "cannot create its folder: " + error.message();
        }
    }
    if (std::string problem = checkHeader(); !problem.empty()) {
        return problem;
    }

    sqlite3* database = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands out a handle even when opening fails; it must still be closed.
    database_.reset(database);
    if (opened != SQLITE_OK) {
        return database_ ? lastError() : std::string(sqlite3_errstr(opened));
    }
    sqlite3_extended_result_codes(database, 1);
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);

    // Read-only checks come first: a damaged file must not be written to.
    Statement check = prepare("PRAGMA quick_check");
    if (!check) {
        return lastError();
    }
    const int checked = sqlite3_step(check.get());
    if (checked != SQLITE_ROW) {
        return lastError();
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        return "the database is damaged";
    }
    check.reset();

    // The game writes one small value at a time, often (a life lost, a slider moved). With a write-ahead log
    // a commit costs one synced append to the log, where the rollback journal would sync the journal and the
    // database and delete the journal each time. FULL syncs the log at every commit, so a write survives a
    // crash or a power cut from the moment it returns.
    if (std::string problem = execute("PRAGMA journal_mode = WAL"); !problem.empty()) {
        return problem;
    }
    if (std::string problem = execute("PRAGMA synchronous = FULL"); !problem.empty()) {
        return problem;
    }
    // The value column has no declared type, so SQLite keeps each value exactly as bound: an integer stays an
    // integer and a text of digits stays a text.
    if (std::string problem =
            execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        !problem.empty()) {
        return problem;
    }
    upsert_ = prepare(
        "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
        "excluded.value");
    remove_ = prepare("DELETE FROM preferences WHERE key = ?1");
    if (!upsert_ || !remove_) {
        return lastError();
    }
    return load();
}

std::string PreferenceStore::checkHeader() const {
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    if (error) {
        return error.message();
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return "it is not a regular file";
    }
    std::ifstream stream(file_, std::ios::binary);
    if (!stream) {
        return "it cannot be read";
    }
    std::array<char, kDatabaseHeader.size()> header{};
    stream.read(header.data(), static_cast<std::streamsize>(header.size()));
    const auto got = static_cast<std::size_t>(stream.gcount());
    // An empty file is a new database; anything else must carry the header, or SQLite would refuse it anyway.
    if (got == 0 || std::string_view(header.data(), got) == kDatabaseHeader) {
        return {};
    }
    return "it is not a preference database";
}

std::string PreferenceStore::execute(const char* sql) {
    Statement statement = prepare(sql);
    if (!statement) {
        return lastError();
    }
    int step = sqlite3_step(statement.get());
    while (step == SQLITE_ROW) {
        step = sqlite3_step(statement.get());
    }
    return step == SQLITE_DONE ? std::string() : lastError();
}

PreferenceStore::Statement PreferenceStore::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

std::string PreferenceStore::load() {
    Statement select = prepare("SELECT key, value FROM preferences");
    if (!select) {
        return lastError();
    }
    int step = sqlite3_step(select.get());
    for (; step == SQLITE_ROW; step = sqlite3_step(select.get())) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        const int type = sqlite3_column_type(select.get(), 1);
        const sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(select.get(), 1) : 0;
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            values_.insert_or_assign(std::move(key), static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            values_.insert_or_assign(
                std::move(key), std::string(text != nullptr ? text : "",
                                            static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1))));
        } else {
            log_.warning("Preferences: ignoring " + inQuotes(key) + " in " + inQuotes(file_.string()) +
                         ": its value is neither an integer nor a text");
        }
    }
    return step == SQLITE_DONE ? std::string() : lastError();
}

std::string PreferenceStore::lastError() const {
    return database_ ? std::string(sqlite3_errmsg(database_.get())) : std::string("no database");
}

void PreferenceStore::write(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value && !writeFailed_) {
        return;
    }
    if (database_) {
        sqlite3_stmt* statement = upsert_.get();
        bindText(statement, 1, key);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(statement, 2, *number);
        } else {
            bindText(statement, 2, std::get<std::string>(value));
        }
        // Outside a transaction each statement commits on its own, so the value is on disk once step returns.
        if (sqlite3_step(statement) != SQLITE_DONE) {
            writeFailed_ = true;
            log_.error("Preferences: cannot save " + inQuotes(key) + " to " + inQuotes(file_.string()) +
                       ": " + lastError());
        } else {
            persistence::flush();
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    // The game sees its own write even when the disk refused it.
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PreferenceStore::writeTogether(const std::function<void()>& writes) {
    // Autocommit off means a transaction is open already, and these writes belong to it.
    const bool outermost = database_ && sqlite3_get_autocommit(database_.get()) != 0;
    if (outermost) {
        if (std::string problem = execute("BEGIN IMMEDIATE"); !problem.empty()) {
            log_.error("Preferences: cannot begin a write to " + inQuotes(file_.string()) + ": " + problem);
        }
    }
    writes();
    if (!outermost || sqlite3_get_autocommit(database_.get()) != 0) {
        return;
    }
    if (std::string problem = execute("COMMIT"); !problem.empty()) {
        execute("ROLLBACK");
        writeFailed_ = true;
        log_.error("Preferences: cannot save to " + inQuotes(file_.string()) + ": " + problem);
    }
}

}  // namespace engine
