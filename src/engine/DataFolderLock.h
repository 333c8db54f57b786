#pragma once

#include <filesystem>

namespace engine {

// What this copy of the game may do with its data folder: write it, or, while another copy writes it, only
// read it.
enum class FolderAccess { ReadWrite, ReadOnly };

// One copy of the game writes a data folder at a time. The copy that starts first holds the lock, a lock of
// the operating system on a small file in the folder, until it ends; the kernel lets go of it when the
// process dies, however it dies, so a killed copy leaves nothing behind. A later copy on the same folder
// finds it held and only reads: two copies that each wrote what they read at start would undo each other's
// progress.
class DataFolderLock {
public:
    static constexpr const char* kFileName = ".in-use";

    // Takes the folder's lock without waiting; held() tells whether it was free.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return held_; }
    FolderAccess access() const { return held_ ? FolderAccess::ReadWrite : FolderAccess::ReadOnly; }

private:
    int descriptor_ = -1;
    bool held_ = false;
};

}  // namespace engine
