#include "app/OutputPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

namespace {

std::string systemError() {
    return std::strerror(errno);
}

}  // namespace

std::string whyCannotWrite(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::directory) {
        return "it is a folder";
    }
    if (std::filesystem::exists(status)) {
        // Opening without truncating leaves the file as it is; not blocking keeps a pipe from holding the
        // run.
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            return systemError();
        }
        ::close(descriptor);
        return {};
    }
    // Exclusive and not following a link: the probe never touches a file that is someone else's.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return systemError();
    }
    ::close(descriptor);
    ::unlink(file.c_str());
    return {};
}

bool outputsCanBeWritten(const std::vector<std::pair<std::string, std::filesystem::path>>& outputs,
                         std::ostream& err) {
    bool writable = true;
    for (const auto& [option, file] : outputs) {
        if (file.empty()) {
            continue;
        }
        if (const std::string why = whyCannotWrite(file); !why.empty()) {
            err << "gearwork: " << option << " cannot write " << file << " (" << why << ")\n";
            writable = false;
        }
    }
    return writable;
}

}  // namespace app
