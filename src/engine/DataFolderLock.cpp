#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Never through a link: the lock file is the folder's own.
    descriptor_ = ::open((folder / kFileName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor_ < 0) {
        // A folder where no lock file can be made cannot be written either; the stores find that out and
        // say so themselves. Nothing else can hold it for writing.
        held_ = true;
        return;
    }
    int taken = 0;
    do {
        taken = ::flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    // Only another holder keeps it from us; a file system without locks leaves the folder to this copy.
    held_ = taken == 0 || errno != EWOULDBLOCK;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace engine
