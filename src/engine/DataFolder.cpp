#include "engine/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kProbeName = ".write-test";

// The probe is created fresh, never opened through what already stands under its name: a link planted there
// must not make the game write into the file it points to.
int createProbe(const std::filesystem::path& probe) {
    return ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

std::string prepareDataFolder(const std::filesystem::path& folder) {
    const std::string named = "the data folder \"" + folder.string() + "\"";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        return named + " cannot be created" + (error ? ": " + error.message() : std::string());
    }
    const auto probe = folder / kProbeName;
    int descriptor = createProbe(probe);
    if (descriptor < 0 && errno == EEXIST) {
        // Left by a run that was killed, or a link: the name goes (unlink never follows a link), not its
        // target.
        ::unlink(probe.c_str());
        descriptor = createProbe(probe);
    }
    if (descriptor < 0) {
        return named + " is not writable: " + std::strerror(errno);
    }
    constexpr std::string_view kContent = "ok";
    const bool written =
        ::write(descriptor, kContent.data(), kContent.size()) == static_cast<ssize_t>(kContent.size());
    const int writeError = errno;
    ::close(descriptor);
    ::unlink(probe.c_str());
    if (!written) {
        return named + " is not writable: " + std::strerror(writeError);
    }
    return {};
}

}  // namespace engine
