#include "engine/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/ShownText.h"

namespace engine {

namespace {

// Each start probes with a name of its own: copies started together must not take each other's probe away.
constexpr std::string_view kProbePattern = ".write-test-XXXXXX";

}  // namespace

std::string prepareDataFolder(const std::filesystem::path& folder) {
    const std::string named = "the data folder \"" + shownText(folder.string(), kLongestPathShown) + "\"";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        return named + " cannot be created" + (error ? ": " + error.message() : std::string());
    }
    // mkostemp creates the file fresh (O_EXCL): a link planted in the folder is never followed.
    std::string probe = (folder / kProbePattern).string();
    const int descriptor = ::mkostemp(probe.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return named + " is not writable: " + std::strerror(errno);
    }
    constexpr std::string_view kContent = "ok";
    const bool written =
        ::write(descriptor, kContent.data(), kContent.size()) == static_cast<ssize_t>(kContent.size());
    const int writeError = errno;
    ::close(descriptor);
    ::unlink(probe.c_str());
    // A full disk is no reason not to play: the game goes on and tells the player it cannot save.
    if (!written && writeError != ENOSPC && writeError != EDQUOT && writeError != EFBIG) {
        return named + " is not writable: " + std::strerror(writeError);
    }
    return {};
}

}  // namespace engine
