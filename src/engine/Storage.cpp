/*
 * Reads, writes and renames whole files in one folder, turning every file name into a path through
 * pathOf, which refuses names that could lead elsewhere. A write fills a locked temporary file,
 * syncs and closes it, renames it over the target and then syncs the folder; that order is what
 * makes it atomic and durable. The steps of a write go through calls_, while reading and locking
 * call the system directly. Failures are logged and returned, and failed writes also leave one
 * notice for the player. A writable folder is cleared of abandoned temporaries when the object is
 * constructed.
 */
#include "engine/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/Persistence.h"

namespace engine {

namespace {

// Temporary files of unfinished writes: this prefix and six letters from mkstemp.
constexpr std::string_view kPartialPrefix = ".partial-";
// mkostemp requires the six X at the end. The clean-up also compares lengths with this pattern, so
// prefix and pattern must change together.
constexpr std::string_view kPartialPattern = ".partial-XXXXXX";

std::string inQuotes(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Reads errno, which a later system call may overwrite, so it belongs right after the call that
// failed.
std::string lastSystemError() {
    return std::error_code(errno, std::generic_category()).message();
}

// Owns a POSIX file descriptor; close() reports the error that a deferred write may only show there.
class FileDescriptor {
public:
    FileDescriptor(int descriptor, StorageCalls& calls) : descriptor_(descriptor), calls_(calls) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (descriptor_ >= 0) {
            calls_.close(descriptor_);
        }
    }

    int get() const { return descriptor_; }
    // The descriptor is given up before the result is known, so the destructor does not close it a
    // second time even when close reports an error. A second close could hit an unrelated file
    // that has since been given the same number.
    bool close() { return calls_.close(std::exchange(descriptor_, -1)) == 0; }

private:
    int descriptor_;
    // Only a reference, so the calls object must outlive this one.
    StorageCalls& calls_;
};

// A write may accept fewer bytes than offered, so the accepted part is cut off and the rest
// offered again: of 10 bytes with 4 written, 6 remain. Empty input succeeds without a write.
bool writeAll(StorageCalls& calls, int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads to the end, but never more than limit + 1 bytes: a file that grows while it is read is still caught.
std::optional<std::string> readAtMost(int descriptor, std::size_t limit) {
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        // The min keeps the unsigned subtraction from wrapping. With a limit of 10 the first read
        // asks for 11 bytes; once 10 have arrived, room is 0 and one more byte is asked for, which
        // tells a full file from one that is too long.
        const std::size_t room = limit - std::min(limit, content.size());
        // The 1 is added only when room is smaller than the buffer, so a limit of the largest
        // size_t does not overflow.
        const std::size_t wanted = room >= sizeof buffer ? sizeof buffer : room + 1;
        const ssize_t got = ::read(descriptor, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            return content;
        }
        content.append(buffer, static_cast<std::size_t>(got));
        // The oversized content is returned as it is; the caller recognises the excess by its
        // size.
        if (content.size() > limit) {
            return content;
        }
    }
}

}  // namespace

int StorageCalls::createTemporary(std::string& pathTemplate) {
    // The letters are written into the caller's string, which afterwards names the real file.
    // O_CLOEXEC keeps the descriptor from passing to a program started with exec.
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

ssize_t StorageCalls::write(int descriptor, const void* bytes, std::size_t size) {
    return ::write(descriptor, bytes, size);
}

int StorageCalls::fsync(int descriptor) {
    return ::fsync(descriptor);
}

int StorageCalls::close(int descriptor) {
    return ::close(descriptor);
}

int StorageCalls::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int StorageCalls::openFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Storage::Storage(std::filesystem::path directory, Log& log)
    : Storage(std::move(directory), log, FolderAccess::ReadWrite) {}

Storage::Storage(std::filesystem::path directory, Log& log, FolderAccess access)
    : directory_(std::move(directory)), log_(log), access_(access) {
    // Returns before the folder is created or cleaned, since the temporaries in it may belong to
    // the copy that writes.
    if (access_ == FolderAccess::ReadOnly) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_, error)) {
        log_.error("Storage: cannot create the folder " + inQuotes(directory_) + ": " +
                   (error ? error.message() : std::string("a file stands in its place")));
        return;
    }
    removeStaleTemporaries();
}

bool Storage::exists(std::string_view fileName) const {
    const auto path = pathOf(fileName);
    std::error_code error;
    // The overload with an error code does not throw; a failed query counts as not existing. A
    // folder under the name gives false here but true in taken().
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<std::string> Storage::readFile(std::string_view fileName, std::size_t sizeLimit) const {
    const auto path = pathOf(fileName);
    if (!path) {
        return std::nullopt;
    }
    // O_NONBLOCK keeps the open from waiting for a writer when a named pipe stands under the name;
    // the regular-file check below then turns the pipe away.
    FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), *calls_);
    if (file.get() < 0) {
        // A missing file is an ordinary answer, so it is not logged.
        if (errno != ENOENT && errno != ENOTDIR) {
            log_.error("Storage: cannot read " + inQuotes(*path) + ": " + lastSystemError());
        }
        return std::nullopt;
    }
    // The size is asked of the open file, so that what is measured is what is read.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        log_.error("Storage: cannot read " + inQuotes(*path) + ": it is not a regular file");
        return std::nullopt;
    }
    // A file of exactly sizeLimit bytes is accepted. The size may still change after this check,
    // which is why readAtMost has a bound of its own.
    if (static_cast<std::uintmax_t>(status.st_size) > sizeLimit) {
        log_.error("Storage: cannot read " + inQuotes(*path) + ": it has " + std::to_string(status.st_size) +
                   " bytes, more than the " + std::to_string(sizeLimit) + " it may have");
        return std::nullopt;
    }
    auto content = readAtMost(file.get(), sizeLimit);
    if (!content) {
        log_.error("Storage: cannot read " + inQuotes(*path) + ": " + lastSystemError());
        return std::nullopt;
    }
    if (content->size() > sizeLimit) {
        log_.error("Storage: cannot read " + inQuotes(*path) + ": it grew beyond the " +
                   std::to_string(sizeLimit) + " bytes it may have while it was read");
        return std::nullopt;
    }
    return content;
}

bool Storage::writeFile(std::string_view fileName, std::string_view bytes) {
    const auto path = pathOf(fileName);
    if (!path) {
        return false;
    }
    if (access_ == FolderAccess::ReadOnly) {
        log_.warning("Storage: " + inQuotes(*path) +
                     " is not written: another copy of the game writes this folder");
        // The refusal counts as a failed write, but no notice for the player is made.
        lastWriteFailed_ = true;
        return false;
    }
    // The new content goes to a temporary file in the same folder and replaces the target by one rename,
    // which the file system performs whole: a crash leaves either the old file or the new one.
    std::string temporary = (directory_ / kPartialPattern).string();
    FileDescriptor file(calls_->createTemporary(temporary), *calls_);
    // Held while the temporary exists: the clean-up of another copy's start leaves a locked one alone.
    if (file.get() >= 0) {
        ::flock(file.get(), LOCK_EX | LOCK_NB);
    }
    if (file.get() < 0) {
        // Kept before logging, which may change errno; reportWriteFailure picks its reason from
        // this value.
        const int error = errno;
        log_.error("Storage: cannot write " + inQuotes(*path) +
                   ": cannot create a temporary file: " + lastSystemError());
        reportWriteFailure(fileName, error);
        return false;
    }
    // Shared ending for a step that failed after the temporary was created. It must run directly
    // after that step, and it saves errno first because unlink may overwrite it. It returns false
    // so that each step can return its result.
    const auto fail = [&](std::string_view step) {
        const int error = errno;
        ::unlink(temporary.c_str());
        log_.error("Storage: cannot write " + inQuotes(*path) + ": " + std::string(step) + ": " +
                   std::error_code(error, std::generic_category()).message());
        reportWriteFailure(fileName, error);
        return false;
    };
    if (!writeAll(*calls_, file.get(), bytes)) {
        return fail("writing failed");
    }
    // The bytes must be on disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (calls_->fsync(file.get()) != 0) {
        return fail("flushing to disk failed");
    }
    // Closed before the rename, so that an error reported only by close still leaves the old file
    // in place.
    if (!file.close()) {
        return fail("closing failed");
    }
    if (calls_->rename(temporary, path->string()) != 0) {
        return fail("replacing the old file failed");
    }
    // The rename is durable only once the folder itself is synced. The new content is in place already, so a
    // failure here is only a warning.
    FileDescriptor folder(calls_->openFolder(directory_.string()), *calls_);
    if (folder.get() < 0 || calls_->fsync(folder.get()) != 0) {
        log_.warning("Storage: wrote " + inQuotes(*path) +
                     " but cannot sync its folder: " + lastSystemError());
    }
    persistence::flush();
    // The first success after a failure rearms the notice, so a later failure is told to the
    // player again.
    if (lastWriteFailed_) {
        lastWriteFailed_ = false;
        toldCannotSave_ = false;
        log_.info("Storage: saved " + inQuotes(*path) + " again");
    }
    return true;
}

// Logging is left to the caller; this sets the failure flag and words the notice. Three failures
// in a row give one notice, and a failure after a successful write gives another.
void Storage::reportWriteFailure(std::string_view fileName, int error) {
    lastWriteFailed_ = true;
    if (toldCannotSave_) {
        return;
    }
    toldCannotSave_ = true;
    std::string reason;
    switch (error) {
        case ENOSPC:
        // An exceeded quota is told as a full disk too, as is a file over the size limit.
        case EDQUOT:
        case EFBIG:
            reason = "the disk is full";
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            reason = "the folder is read-only";
            break;
        case EISDIR:
            reason = "a folder stands in its place";
            break;
        default:
            reason = "the disk refused to write";
    }
    notice_ = "The save file " + std::string(fileName) + " cannot be written: " + reason +
              ". The game goes on, but what it holds is not kept.";
}

bool Storage::taken(std::string_view fileName) const {
    const auto path = pathOf(fileName);
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // taken. A refused name has the type unknown and counts as taken as well.
    const auto kind =
        path ? std::filesystem::symlink_status(*path, error).type() : std::filesystem::file_type::unknown;
    // In doubt, taken: nothing may be replaced on a guess.
    return kind != std::filesystem::file_type::not_found;
}

std::string Storage::freeName(std::string_view name) const {
    std::string candidate(name);
    // If "a" and "a-2" are taken, the result is "a-3". The bound ends the search at name-9999, so
    // a name that pathOf keeps refusing cannot loop forever.
    for (int number = 2; taken(candidate) && number < 10000; ++number) {
        candidate = std::string(name) + "-" + std::to_string(number);
    }
    return candidate;
}

bool Storage::rename(std::string_view fileName, std::string_view newName) {
    const auto from = pathOf(fileName);
    const auto to = pathOf(newName);
    // Both names are checked before anything is touched.
    if (!from || !to) {
        return false;
    }
    if (access_ == FolderAccess::ReadOnly) {
        log_.warning("Storage: " + inQuotes(*from) +
                     " is not renamed: another copy of the game writes this folder");
        return false;
    }
    if (calls_->rename(from->string(), to->string()) != 0) {
        log_.error("Storage: cannot rename " + inQuotes(*from) + " to " + inQuotes(*to) + ": " +
                   lastSystemError());
        return false;
    }
    FileDescriptor folder(calls_->openFolder(directory_.string()), *calls_);
    // As in writeFile, the rename has already happened, so a failed folder sync is a warning and
    // the result is still true.
    if (folder.get() < 0 || calls_->fsync(folder.get()) != 0) {
        log_.warning("Storage: renamed " + inQuotes(*from) +
                     " but cannot sync its folder: " + lastSystemError());
    }
    return true;
}

std::optional<std::filesystem::path> Storage::pathOf(std::string_view fileName) const {
    // The length 3 is given because the set contains a NUL, at which a plain literal would end. A
    // NUL inside a name would cut the path short in the system calls.
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) {
        log_.error("Storage: refused the file name '" + std::string(fileName) +
                   "': only plain names inside the storage folder are allowed");
        return std::nullopt;
    }
    return directory_ / fileName;
}

namespace {

// Left over from a write that was cut off, unless it is being written right now: a write holds a lock on its
// temporary. (Only the copy of the game that holds the data folder cleans up, and writes, so a temporary made
// but not yet locked is its own.)
bool isStaleTemporary(const std::filesystem::path& path) {
    // O_NOFOLLOW makes the open fail on a symbolic link, so a link is never judged stale.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // LOCK_NB fails at once instead of waiting for a writer. Getting the lock shows that no one
    // else holds it; the close below gives it up again.
    const bool unlocked = regular && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return unlocked;
}

}  // namespace

void Storage::removeStaleTemporaries() {
    std::error_code error;
    // The iterator is advanced by hand: operator++ would throw on a read error.
    for (auto entry = std::filesystem::directory_iterator(directory_, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Length and prefix are compared first, so other files are not opened: 9 characters of
        // prefix and 6 letters make 15.
        if (name.size() == kPartialPattern.size() && name.starts_with(kPartialPrefix) &&
            isStaleTemporary(entry->path())) {
            // Separate from the loop's error, so that one file that cannot be removed does not end
            // the clean-up.
            std::error_code removeError;
            std::filesystem::remove(entry->path(), removeError);
            log_.info("Storage: removed " + inQuotes(entry->path()) + ", left over from an unfinished write");
        }
    }
}

}  // namespace engine
