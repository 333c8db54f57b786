#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/DataFolderLock.h"
#include "engine/Log.h"

namespace engine {

// The system calls a write goes through. The defaults are the plain POSIX calls; a test puts its own in to
// see which bytes have reached the disk at each step of a write.
class StorageCalls {
public:
    virtual ~StorageCalls() = default;
    // mkostemp: fills in the template's last six letters and opens the new file.
    virtual int createTemporary(std::string& pathTemplate);
    virtual ssize_t write(int descriptor, const void* bytes, std::size_t size);
    virtual int fsync(int descriptor);
    virtual int close(int descriptor);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int openFolder(const std::string& path);
};

// The game's private storage folder: whole files read and written by plain name, each write atomic, so a
// save file is either the old one or the new one, never half of each.
class Storage {
public:
    // Creates the folder when it is missing; a folder that cannot be made is reported, and every later write
    // then fails with its own report.
    Storage(std::filesystem::path directory, Log& log);
    // Whether this copy of the game may write the folder; false when another copy writes it (see
    // DataFolderLock): then every write is refused with a log line and nothing in the folder is touched.
    Storage(std::filesystem::path directory, Log& log, FolderAccess access);

    const std::filesystem::path& directory() const { return directory_; }

    // File names are plain names inside the folder; others (with a path separator, ".", "..", empty) are
    // refused with a log line, so outside input cannot reach other paths.
    bool exists(std::string_view fileName) const;
    // Whether anything at all (a file, a folder, a link) stands under the name.
    bool taken(std::string_view fileName) const;
    // The first of name, name-2, name-3, ... under which nothing stands: where one more copy of a damaged
    // file can be kept without replacing an earlier one.
    std::string freeName(std::string_view name) const;
    static constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();
    // The whole content; absent when the file is missing, unreadable, larger than sizeLimit (refused before
    // anything is read) or the name is refused.
    std::optional<std::string> readFile(std::string_view fileName,
                                        std::size_t sizeLimit = kNoSizeLimit) const;
    // Creates or replaces the file; on failure the old file stays as it was.
    bool writeFile(std::string_view fileName, std::string_view bytes);
    // Renames the file within the folder, replacing what has the new name; false (logged) when it cannot.
    bool rename(std::string_view fileName, std::string_view newName);

    void useCalls(std::shared_ptr<StorageCalls> calls) { calls_ = std::move(calls); }

    // What the player should be told about a save file that cannot be written, in plain words, once until a
    // write succeeds again; empty when there is nothing new. Taking it clears it.
    std::string takeNoticeForPlayer() { return std::exchange(notice_, std::string()); }
    // Whether a write of this run failed and nothing has been written since.
    bool lastWriteFailed() const { return lastWriteFailed_; }

private:
    std::optional<std::filesystem::path> pathOf(std::string_view fileName) const;
    void removeStaleTemporaries();
    void reportWriteFailure(std::string_view fileName, int error);

    std::filesystem::path directory_;
    Log& log_;
    std::shared_ptr<StorageCalls> calls_ = std::make_shared<StorageCalls>();
    std::string notice_;
    FolderAccess access_ = FolderAccess::ReadWrite;
    bool lastWriteFailed_ = false;
    bool toldCannotSave_ = false;
};

}  // namespace engine
