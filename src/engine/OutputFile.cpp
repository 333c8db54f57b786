/*
 * Writes a file by filling a temporary one beside it and renaming that over the target, so a
 * failure on the way leaves the old content in place. Targets that are not regular files, and
 * folders that take no new file, are written in place instead. An empty string means success;
 * otherwise the text says what went wrong.
 */
#include "engine/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string systemError() {
    return std::strerror(errno);
}

// Every byte, or the reason why not.
std::string writeAll(int descriptor, std::string_view bytes) {
    // write may take only part: of 10 bytes with 4 written, the next round sends the other 6.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 sets no errno, so it gets its own text.
        if (written <= 0) {
            return written < 0 ? systemError() : "nothing more could be written";
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::string writeInPlace(const std::filesystem::path& file, std::string_view bytes) {
    // No O_CREAT: the file must already exist. O_NOCTTY keeps a terminal from becoming the
    // process's controlling one.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return systemError();
    }
    std::string problem = writeAll(descriptor, bytes);
    // close can report a late write error, but an earlier problem is kept.
    if (::close(descriptor) != 0 && problem.empty()) {
        problem = systemError();
    }
    return problem;
}

}  // namespace

std::string writeOutputFile(const std::filesystem::path& file, std::string_view bytes) {
    struct stat status {};
    const bool exists = ::stat(file.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        return "it is a folder";
    }
    if (exists && !S_ISREG(status.st_mode)) {
        return writeInPlace(file, bytes);
    }
    // The same folder keeps both names on one file system, which rename needs.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string temporary = (folder / ("." + file.filename().string() + ".partial-XXXXXX")).string();
    // Replaces the X's inside temporary, which then holds the real name.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        // A folder that takes no new file may still hold a file that can be written.
        return exists ? writeInPlace(file, bytes) : systemError();
    }
    std::string problem = writeAll(descriptor, bytes);
    // Flushed before the rename, so the name does not move to data still unwritten.
    if (problem.empty() && ::fsync(descriptor) != 0) {
        problem = systemError();
    }
    if (::close(descriptor) != 0 && problem.empty()) {
        problem = systemError();
    }
    if (problem.empty() && exists) {
        // The new file takes the old one's permissions, as a rewrite in place would have kept them.
        ::chmod(temporary.c_str(), status.st_mode & 07777);
    } else if (problem.empty()) {
        // umask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temporary.c_str(), 0666 & ~mask);
    }
    if (problem.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        problem = systemError();
    }
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
    }
    return problem;
}

}  // namespace engine
