#include "engine/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/Persistence.h"

namespace engine {

namespace {

// Temporary files of unfinished writes: this prefix and six letters from mkstemp.
constexpr std::string_view kPartialPrefix = ".partial-";
constexpr std::string_view kPartialPattern = ".partial-XXXXXX";

std::string inQuotes(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string lastSystemError() {
    return std::error_code(errno, std::generic_category()).message();
}

// Owns a POSIX file descriptor; close() reports the error that a deferred write may only show there.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    int get() const { return descriptor_; }
    bool close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

private:
    int descriptor_;
};

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

Storage::Storage(std::filesystem::path directory, Log& log) : directory_(std::move(directory)), log_(log) {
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
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<std::string> Storage::readFile(std::string_view fileName) const {
    const auto path = pathOf(fileName);
    if (!path) {
        return std::nullopt;
    }
    std::error_code error;
    const auto type = std::filesystem::status(*path, error).type();
    if (type == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    if (type != std::filesystem::file_type::regular) {
        log_.error("Storage: cannot read " + inQuotes(*path) + ": it is not a regular file");
        return std::nullopt;
    }
    std::ifstream stream(*path, std::ios::binary);
    std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (!stream.good() && !stream.eof()) {
        log_.error("Storage: cannot read " + inQuotes(*path));
        return std::nullopt;
    }
    return content;
}

bool Storage::writeFile(std::string_view fileName, std::string_view bytes) {
    const auto path = pathOf(fileName);
    if (!path) {
        return false;
    }
    // The new content goes to a temporary file in the same folder and replaces the target by one rename,
    // which the file system performs whole: a crash leaves either the old file or the new one.
    std::string temporary = (directory_ / kPartialPattern).string();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
        log_.error("Storage: cannot write " + inQuotes(*path) +
                   ": cannot create a temporary file: " + lastSystemError());
        return false;
    }
    const auto fail = [&](std::string_view step) {
        const std::string reason = lastSystemError();
        ::unlink(temporary.c_str());
        log_.error("Storage: cannot write " + inQuotes(*path) + ": " + std::string(step) + ": " + reason);
        return false;
    };
    if (!writeAll(file.get(), bytes)) {
        return fail("writing failed");
    }
    if (::fsync(file.get()) != 0) {
        return fail("flushing to disk failed");
    }
    if (!file.close()) {
        return fail("closing failed");
    }
    if (::rename(temporary.c_str(), path->c_str()) != 0) {
        return fail("replacing the old file failed");
    }
    // The rename is durable only once the folder itself is synced. The new content is in place already, so a
    // failure here is only a warning.
    FileDescriptor folder(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::fsync(folder.get()) != 0) {
        log_.warning("Storage: wrote " + inQuotes(*path) +
                     " but cannot sync its folder: " + lastSystemError());
    }
    persistence::flush();
    return true;
}

std::optional<std::filesystem::path> Storage::pathOf(std::string_view fileName) const {
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) {
        log_.error("Storage: refused the file name '" + std::string(fileName) +
                   "': only plain names inside the storage folder are allowed");
        return std::nullopt;
    }
    return directory_ / fileName;
}

void Storage::removeStaleTemporaries() {
    std::error_code error;
    // The iterator is advanced by hand: operator++ would throw on a read error.
    for (auto entry = std::filesystem::directory_iterator(directory_, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() == kPartialPattern.size() && name.starts_with(kPartialPrefix)) {
            std::error_code removeError;
            std::filesystem::remove(entry->path(), removeError);
            log_.info("Storage: removed " + inQuotes(entry->path()) + ", left over from an unfinished write");
        }
    }
}

}  // namespace engine
