#include "engine/PreferenceStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Persistence.h"

namespace engine {

namespace {

using Kind = std::filesystem::file_type;

// Every SQLite database starts with these 16 bytes.
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};

// Opening happens once, before the first frame, and may wait for another program a while.
constexpr int kOpenBusyTimeoutMilliseconds = 2000;
// A write happens within a frame: a file locked by another program must not hold the game up, so the write
// gives up quickly and is tried again later.
constexpr int kWriteBusyTimeoutMilliseconds = 5;
// At the end of the run there is no frame left to spoil; this is the last chance to save.
constexpr int kCloseBusyTimeoutMilliseconds = 2000;

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The bound bytes are used only until the statement is reset, within the caller, so SQLite need not copy them
// (a null destructor). An empty view may have no data pointer, which SQLite would bind as NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), nullptr, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Why a write failed, in words a player understands.
std::string plainReason(int code) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the save file";
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "the save file is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        default:
            return "the disk refused to write";
    }
}

// Whether anything (a link included) stands at the path; in doubt, yes.
bool pathTaken(const std::filesystem::path& path) {
    std::error_code error;
    const Kind kind = std::filesystem::symlink_status(path, error).type();
    return kind != Kind::not_found && (kind != Kind::none || error);
}

}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(std::filesystem::path file, Log& log, FolderAccess access)
    : file_(std::move(file)), log_(log), access_(access) {
    openOrStartAfresh();
}

PreferenceStore::~PreferenceStore() {
    if (!closingTried_) {
        saveBeforeClosing();
    }
}

bool PreferenceStore::saveBeforeClosing() {
    closingTried_ = true;
    if (!database_ && reopenLater_ && changedInMemory_) {
        tryReopen();
    }
    if (database_ && !pending_.empty()) {
        sqlite3_busy_timeout(database_.get(), kCloseBusyTimeoutMilliseconds);
        const bool saved = flushPending();
        sqlite3_busy_timeout(database_.get(), kWriteBusyTimeoutMilliseconds);
        if (!saved) {
            const std::size_t count = pending_.size();
            log_.error("Preferences: " + std::to_string(count) + (count == 1 ? " change" : " changes") +
                       " of this run could not be saved to " + inQuotes(file_.string()));
        }
    }
    return !hasUnsavedChanges();
}

void PreferenceStore::openOrStartAfresh() {
    if (access_ == FolderAccess::ReadOnly) {
        openForReadingOnly();
        return;
    }
    OpenProblem problem = open(kOpenBusyTimeoutMilliseconds);
    if (problem.kind == OpenProblem::Kind::Damaged) {
        closeDatabase();
        values_.clear();
        if (moveAside()) {
            log_.error("Preferences file " + inQuotes(file_.string()) + " is damaged (" + problem.reason +
                       "); it was kept as " + inQuotes(setAside_->string()) + " and a fresh one started");
            tellPlayer("Your saved progress was damaged and could not be read. It was kept as " +
                       setAside_->filename().string() + " and the game starts afresh.");
            problem = open(kOpenBusyTimeoutMilliseconds);
        } else {
            problem.kind = OpenProblem::Kind::Unusable;
            problem.reason += ", and it cannot be moved aside";
        }
    }
    if (problem.kind == OpenProblem::Kind::None) {
        return;
    }
    closeDatabase();
    values_.clear();
    if (problem.kind == OpenProblem::Kind::Foreign) {
        log_.error("Preferences file " + inQuotes(file_.string()) + " belongs to another program (" +
                   problem.reason + "); it is left as it is and the game runs with defaults kept in memory");
        tellPlayer("The save file " + file_.filename().string() +
                   " belongs to another program and was left alone. Progress made now will not be kept.");
        return;
    }
    if (problem.mayPass) {
        reopenLater_ = true;
        framesSinceRetry_ = kRetryFrames;
        log_.error("Preferences file " + inQuotes(file_.string()) + " cannot be used now (" + problem.reason +
                   "); the game runs with defaults kept in memory and tries the file again at the next save");
        tellPlayer(
            "Your saved progress cannot be opened right now. The game starts from the beginning and tries "
            "again at the next save; what was saved is kept.");
        return;
    }
    log_.error("Preferences file " + inQuotes(file_.string()) + " cannot be used (" + problem.reason +
               "); the game runs with defaults kept in memory and the file is left as it is");
    tellPlayer(
        "Your saved progress cannot be opened, so the game starts from the beginning. Progress made now "
        "will not be kept.");
}

void PreferenceStore::tryReopen() {
    framesSinceRetry_ = 0;
    auto thisRun = std::move(values_);
    values_.clear();
    const OpenProblem problem = open(kWriteBusyTimeoutMilliseconds);
    if (problem.kind != OpenProblem::Kind::None) {
        closeDatabase();
        values_ = std::move(thisRun);
        if (!problem.mayPass) {
            reopenLater_ = false;
            log_.error("Preferences file " + inQuotes(file_.string()) + " cannot be used (" + problem.reason +
                       "); it is not tried again in this run");
        }
        return;
    }
    reopenLater_ = false;
    // What the file holds is the player's progress; this run began from defaults for want of it.
    for (auto& [key, value] : thisRun) {
        if (values_.emplace(key, std::move(value)).second) {
            pending_.insert(key);
        }
    }
    log_.info("Preferences: " + inQuotes(file_.string()) + " could be opened after all; its values are used");
    tellPlayer("Your saved progress could be opened after all. It is back, and the game saves again.");
    flushPending();
}

// Another copy of the game writes the folder: this one reads what is saved, from a copy so that nothing of
// the other's files is touched, and keeps its own changes in memory. Were it to write them, the two would
// each put back what they read at start and undo the other's progress.
void PreferenceStore::openForReadingOnly() {
    log_.error("Preferences file " + inQuotes(file_.string()) +
               " is in use by another copy of the game; this one reads it and keeps its changes in memory");
    tellPlayer(
        "The game is already open in another window, which keeps your progress. This one plays, but saves "
        "nothing: close it and play in the other.");
    if (OpenProblem problem = checkHeader(); problem.kind != OpenProblem::Kind::None) {
        return;
    }
    if (OpenProblem problem = inspectCopy(true); problem.kind != OpenProblem::Kind::None) {
        values_.clear();
    }
}

void PreferenceStore::closeDatabase() {
    upsert_.reset();
    remove_.reset();
    database_.reset();
}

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
    write(key, std::nullopt);
}

std::string PreferenceStore::takeNoticeForPlayer() {
    return std::exchange(notice_, std::string());
}

void PreferenceStore::tellPlayer(std::string text) {
    // A newer trouble replaces one not yet shown: the player needs to know how things stand now.
    notice_ = std::move(text);
}

PreferenceStore::OpenProblem PreferenceStore::open(int busyTimeoutMilliseconds) {
    if (file_.empty()) {
        return {OpenProblem::Kind::Unusable, "no file name given"};
    }
    if (const std::filesystem::path folder = file_.parent_path(); !folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return {OpenProblem::Kind::Unusable, "cannot create its folder: " + error.message()};
        }
    }
    if (OpenProblem problem = checkHeader(); problem.kind != OpenProblem::Kind::None) {
        return problem;
    }

    // SQLite merges a write-ahead log into its database when it closes it, so opening a file to look at it
    // changes it: a copy is looked at first, and the file itself is opened only once it is known to be ours.
    if (OpenProblem problem = inspectCopy(false); problem.kind != OpenProblem::Kind::None) {
        return problem;
    }
    sqlite3* database = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands out a handle even when opening fails; it must still be closed.
    database_.reset(database);
    if (opened != SQLITE_OK) {
        return database_ ? problemFromLastError()
                         : OpenProblem{OpenProblem::Kind::Unusable, sqlite3_errstr(opened)};
    }
    sqlite3_extended_result_codes(database, 1);
    sqlite3_busy_timeout(database, busyTimeoutMilliseconds);

    if (std::string problem = prepareForWriting(); !problem.empty()) {
        OpenProblem found = problemFromLastError();
        found.reason = problem;
        return found;
    }
    if (std::string problem = load(); !problem.empty()) {
        OpenProblem found = problemFromLastError();
        found.reason = problem;
        return found;
    }
    sqlite3_busy_timeout(database, kWriteBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(database, "main") == 1) {
        failing_ = true;
        log_.error("Preferences file " + inQuotes(file_.string()) +
                   " is read-only; what changes in this run is kept in memory only");
        toldCannotSave_ = true;
        tellPlayer("Your progress cannot be saved: the save file is read-only. The game goes on.");
    }
    return {};
}

// The database and its write-ahead log, copied to a folder of their own, are checked there: a damaged file
// or another program's is then left byte for byte as it was, side files and all.
PreferenceStore::OpenProblem PreferenceStore::inspectCopy(bool loadValues) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_, error) || std::filesystem::file_size(file_, error) == 0) {
        return {};
    }
    std::error_code tempError;
    std::string folderTemplate =
        (std::filesystem::temp_directory_path(tempError) / "gearwork-check-XXXXXX").string();
    if (tempError || ::mkdtemp(folderTemplate.data()) == nullptr) {
        return {OpenProblem::Kind::Unusable, "no room to check a copy of it", true};
    }
    const std::filesystem::path folder = folderTemplate;
    const std::filesystem::path copy = folder / "check.sqlite3";
    OpenProblem problem;
    std::filesystem::copy_file(file_, copy, error);
    std::filesystem::path log = file_;
    log += "-wal";
    if (!error && pathTaken(log)) {
        std::filesystem::path logCopy = copy;
        logCopy += "-wal";
        std::filesystem::copy_file(log, logCopy, error);
    }
    if (error) {
        problem = {OpenProblem::Kind::Unusable, "it cannot be copied to be checked: " + error.message(),
                   true};
    } else {
        sqlite3* database = nullptr;
        const int opened = sqlite3_open_v2(copy.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
        database_.reset(database);
        if (opened != SQLITE_OK) {
            problem = database_ ? problemFromLastError()
                                : OpenProblem{OpenProblem::Kind::Unusable, sqlite3_errstr(opened)};
        } else {
            sqlite3_extended_result_codes(database, 1);
            problem = checkContents();
            if (problem.kind == OpenProblem::Kind::None && loadValues && hasPreferencesTable()) {
                if (std::string failed = load(); !failed.empty()) {
                    problem = {OpenProblem::Kind::Unusable, failed};
                }
            }
        }
        closeDatabase();
    }
    std::filesystem::remove_all(folder, error);
    return problem;
}

PreferenceStore::OpenProblem PreferenceStore::checkHeader() const {
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    if (status.type() == Kind::not_found) {
        return {};
    }
    if (error) {
        return {OpenProblem::Kind::Unusable, error.message()};
    }
    if (status.type() != Kind::regular) {
        return {OpenProblem::Kind::Unusable, "it is not a regular file"};
    }
    std::ifstream stream(file_, std::ios::binary);
    if (!stream) {
        return {OpenProblem::Kind::Unusable, "it cannot be read"};
    }
    std::array<char, kDatabaseHeader.size()> header{};
    stream.read(header.data(), static_cast<std::streamsize>(header.size()));
    const auto got = static_cast<std::size_t>(stream.gcount());
    // An empty file is a new database; anything else must carry the header, or SQLite would refuse it anyway.
    if (got == 0 || std::string_view(header.data(), got) == kDatabaseHeader) {
        return {};
    }
    return {OpenProblem::Kind::Damaged, "it is not a preference database"};
}

PreferenceStore::OpenProblem PreferenceStore::checkContents() {
    Statement check = prepare("PRAGMA quick_check");
    if (!check) {
        return problemFromLastError();
    }
    const int checked = sqlite3_step(check.get());
    if (checked != SQLITE_ROW) {
        return problemFromLastError();
    }
    if (columnText(check.get(), 0) != "ok") {
        return {OpenProblem::Kind::Damaged, "the database is damaged"};
    }
    check.reset();
    if (std::string foreign = checkOwnership(); !foreign.empty()) {
        return {OpenProblem::Kind::Foreign, foreign};
    }
    return {};
}

// Ours is a database with nothing but the preferences table (key, value), or nothing at all yet: the game
// must not add its table to another program's database, nor change how that one is journalled.
std::string PreferenceStore::checkOwnership() {
    Statement schema = prepare("SELECT type, name FROM sqlite_schema");
    if (!schema) {
        return lastError();
    }
    bool hasTable = false;
    int step = sqlite3_step(schema.get());
    for (; step == SQLITE_ROW; step = sqlite3_step(schema.get())) {
        const std::string type = columnText(schema.get(), 0);
        const std::string name = columnText(schema.get(), 1);
        if (type == "table" && name == "preferences") {
            hasTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_preferences_1")) {
            return "it holds the " + type + " " + inQuotes(name);
        }
    }
    if (step != SQLITE_DONE) {
        return lastError();
    }
    if (!hasTable) {
        return {};
    }
    Statement columns = prepare("SELECT name FROM pragma_table_info('preferences')");
    std::vector<std::string> names;
    for (step = sqlite3_step(columns.get()); step == SQLITE_ROW; step = sqlite3_step(columns.get())) {
        names.push_back(columnText(columns.get(), 0));
    }
    if (names != std::vector<std::string>{"key", "value"}) {
        return "its table 'preferences' is not the game's";
    }
    return {};
}

bool PreferenceStore::hasPreferencesTable() {
    Statement table = prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'");
    return table && sqlite3_step(table.get()) == SQLITE_ROW;
}

std::string PreferenceStore::prepareForWriting() {
    // A read-only file can still be read: the player keeps their progress, only this run's is not saved.
    if (sqlite3_db_readonly(database_.get(), "main") != 1) {
        // The game writes one small value at a time, often (a life lost, a slider moved). With a write-ahead
        // log a commit costs one synced append to the log, where the rollback journal would sync the journal
        // and the database and delete the journal each time. FULL syncs the log at every commit, so a write
        // survives a crash or a power cut from the moment it returns.
        if (std::string problem = execute("PRAGMA journal_mode = WAL"); !problem.empty()) {
            return problem;
        }
        if (std::string problem = execute("PRAGMA synchronous = FULL"); !problem.empty()) {
            return problem;
        }
        // The value column has no declared type, so SQLite keeps each value exactly as bound: an integer
        // stays an integer and a text of digits stays a text.
        if (std::string problem = execute(
                "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
            !problem.empty()) {
            return problem;
        }
    }
    upsert_ = prepare(
        "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
        "excluded.value");
    remove_ = prepare("DELETE FROM preferences WHERE key = ?1");
    if (!upsert_ || !remove_) {
        return lastError();
    }
    return {};
}

PreferenceStore::OpenProblem PreferenceStore::problemFromLastError() const {
    const int code = database_ ? sqlite3_errcode(database_.get()) & 0xFF : SQLITE_CANTOPEN;
    const bool damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    const bool mayPass = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_FULL ||
                         code == SQLITE_IOERR || code == SQLITE_NOMEM || code == SQLITE_CANTOPEN;
    return {damaged ? OpenProblem::Kind::Damaged : OpenProblem::Kind::Unusable, lastError(), mayPass};
}

// The damaged file keeps its bytes under a name of its own, with its write-ahead log beside it, so that
// nothing the player had is lost and the fresh store does not pick up the old log.
bool PreferenceStore::moveAside() {
    std::filesystem::path target = file_;
    target += ".damaged";
    for (int number = 2; pathTaken(target) && number < 1000; ++number) {
        target = file_;
        target += ".damaged-" + std::to_string(number);
    }
    std::error_code error;
    std::filesystem::rename(file_, target, error);
    if (error) {
        log_.error("Preferences: cannot move " + inQuotes(file_.string()) + " aside: " + error.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file_;
        companion += suffix;
        if (pathTaken(companion)) {
            std::filesystem::path companionTarget = target;
            companionTarget += suffix;
            std::filesystem::rename(companion, companionTarget, error);
        }
    }
    setAside_ = target;
    return true;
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
        std::string key = columnText(select.get(), 0);
        const int type = sqlite3_column_type(select.get(), 1);
        const sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(select.get(), 1) : 0;
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            values_.insert_or_assign(std::move(key), static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            values_.insert_or_assign(std::move(key), columnText(select.get(), 1));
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

void PreferenceStore::write(std::string_view key, std::optional<Value> value) {
    auto found = values_.find(key);
    const bool unchanged = value ? found != values_.end() && found->second == *value : found == values_.end();
    if (unchanged) {
        return;
    }
    // The game sees its own write even when the disk refuses it.
    if (!value) {
        values_.erase(found);
    } else if (found != values_.end()) {
        found->second = std::move(*value);
    } else {
        values_.emplace(std::string(key), std::move(*value));
    }
    changedInMemory_ = true;
    closingTried_ = false;
    if (database_) {
        pending_.emplace(key);
        if (writingTogether_ == 0) {
            flushPending();
        }
    } else if (reopenLater_ && writingTogether_ == 0 && framesSinceRetry_ >= kRetryFrames) {
        tryReopen();
    }
}

void PreferenceStore::retryPendingWrites() {
    if (!database_ && reopenLater_ && changedInMemory_ && ++framesSinceRetry_ >= kRetryFrames) {
        tryReopen();
        return;
    }
    if (!database_ || pending_.empty() || ++framesSinceRetry_ < kRetryFrames) {
        return;
    }
    framesSinceRetry_ = 0;
    flushPending();
}

// Writes every pending key; several go in one transaction, so that they reach the file together or not at
// all. Outside a transaction a single statement commits on its own: the value is on disk once step returns.
bool PreferenceStore::flushPending() {
    if (!database_ || pending_.empty()) {
        return true;
    }
    const bool together = pending_.size() > 1;
    bool written = !together || execute("BEGIN IMMEDIATE").empty();
    for (auto key = pending_.begin(); written && key != pending_.end(); ++key) {
        written = writePendingKey(*key);
    }
    if (written && together) {
        written = execute("COMMIT").empty();
    }
    if (!written) {
        reportWriteFailure();
        return false;
    }
    pending_.clear();
    persistence::flush();
    if (failing_) {
        failing_ = false;
        log_.info("Preferences: saved to " + inQuotes(file_.string()) + " again");
    }
    return true;
}

bool PreferenceStore::writePendingKey(const std::string& key) {
    const auto found = values_.find(key);
    sqlite3_stmt* statement = found != values_.end() ? upsert_.get() : remove_.get();
    bindText(statement, 1, key);
    if (found != values_.end()) {
        if (const int* number = std::get_if<int>(&found->second)) {
            sqlite3_bind_int(statement, 2, *number);
        } else {
            bindText(statement, 2, std::get<std::string>(found->second));
        }
    }
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

void PreferenceStore::reportWriteFailure() {
    const int code = sqlite3_extended_errcode(database_.get());
    const std::string error = lastError();
    if (sqlite3_get_autocommit(database_.get()) == 0) {
        sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (!failing_) {
        failing_ = true;
        log_.error("Preferences: cannot save to " + inQuotes(file_.string()) + ": " + error +
                   "; the changes are kept and tried again");
    }
    if (!toldCannotSave_) {
        toldCannotSave_ = true;
        tellPlayer("Your progress cannot be saved right now: " + plainReason(code) +
                   ". The game goes on and keeps trying.");
    }
}

void PreferenceStore::writeTogether(const std::function<void()>& writes) {
    // The writes wait as pending keys, which the outermost call then flushes in one transaction.
    ++writingTogether_;
    try {
        writes();
    } catch (...) {
        --writingTogether_;
        throw;
    }
    if (--writingTogether_ == 0) {
        flushPending();
    }
}

}  // namespace engine
