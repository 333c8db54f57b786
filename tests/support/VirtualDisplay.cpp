/*
 * Runs an Xvfb child process for the lifetime of the object and redirects DISPLAY to it. The
 * constructor looks for the program, then tries a few display numbers until start sees its own
 * child holding the number and taking connections. The destructor ends the child and puts DISPLAY
 * back. A failure is not thrown but left in error_, which is also what ready() reads.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace testing_support {

namespace {

constexpr int kAttempts = 8;
constexpr auto kStartTimeout = std::chrono::seconds(15);

bool xvfbInstalled() {
    const char* path = std::getenv("PATH");
    std::string paths = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= paths.size()) {
        // The last entry has no colon after it, so the end of the string stands in. For "a:b" the
        // pieces are 0 to 1 and 2 to 3; then from is 4, past the size of 3, and the loop ends.
        const std::size_t to = std::min(paths.find(':', from), paths.size());
        const std::filesystem::path candidate = std::filesystem::path(paths.substr(from, to - from)) / "Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        from = to + 1;
    }
    return false;
}

// The pid written in the display's lock file, which tells whose server holds the number.
pid_t lockOwner(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = -1;
    lock >> pid;
    // A missing or unreadable lock gives -1, which cannot equal the pid of a running child.
    return lock ? static_cast<pid_t>(pid) : -1;
}

}  // namespace

bool VirtualDisplay::accepts(int number) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    // The address was zeroed and the copy stops one byte short, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

VirtualDisplay::VirtualDisplay() {
    if (!xvfbInstalled()) {
        error_ = "Xvfb is not installed; run tools/setup (it installs the xvfb package)";
        return;
    }
    // Spread parallel test programs over different numbers; a taken number makes Xvfb quit, and we move on.
    const int first = 100 + static_cast<int>(::getpid() % 800);
    // Pid 12345 starts at 100 + 345 = 445, then tries 452, 459 and so on up to 494.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int number = first + attempt * 7;
        // A lock file rules a number out even if nobody answers there, as its server may still be
        // starting.
        if (accepts(number) || std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
            continue;
        }
        if (start(number)) {
            // The old value has to be copied before setenv replaces it, so that the destructor can
            // restore it.
            if (const char* old = std::getenv("DISPLAY")) {
                previousDisplay_ = old;
            }
            name_ = ":" + std::to_string(number);
            ::setenv("DISPLAY", name_.c_str(), 1);
            // An earlier number may have left a message, and ready() would take that as a failure.
            error_.clear();
            return;
        }
    }
    // A message from start says more and is kept; this one covers the case where each number was
    // already taken.
    if (error_.empty()) {
        error_ = "Xvfb did not come up on any of " + std::to_string(kAttempts) + " display numbers";
    }
}

VirtualDisplay::~VirtualDisplay() {
    stop();
    // The name is set only after a successful start, so an empty one means DISPLAY was not
    // touched.
    if (!name_.empty()) {
        if (previousDisplay_) {
            ::setenv("DISPLAY", previousDisplay_->c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }
}

bool VirtualDisplay::start(int number) {
    const std::string display = ":" + std::to_string(number);
    const pid_t child = ::fork();
    if (child < 0) {
        error_ = std::string("cannot start Xvfb: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        // The server goes with the test program, even when the program dies without cleaning up.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Sends the server's own output away from the test's output.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    server_ = child;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG makes this a poll: it returns the pid once the child has ended, which also reaps
        // it, so stop must not wait for it again.
        if (::waitpid(server_, &status, WNOHANG) == server_) {
            server_ = -1;  // the number was taken after all, or Xvfb failed
            error_ = "Xvfb " + display + " exited with status " + std::to_string(WEXITSTATUS(status));
            return false;
        }
        // Both checks are needed. A connection alone could reach another program's server on this
        // number, and the lock alone can appear before the server takes connections.
        if (lockOwner(number) == server_ && accepts(number)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error_ = "Xvfb " + display + " did not take connections within 15 seconds";
    stop();
    return false;
}

void VirtualDisplay::stop() {
    // The guard also protects kill: a pid of -1 would signal every process this user may signal.
    // It makes a second call harmless too.
    if (server_ <= 0) {
        return;
    }
    ::kill(server_, SIGTERM);
    // Waits until the server has really ended, so that no zombie stays behind.
    int status = 0;
    ::waitpid(server_, &status, 0);
    server_ = -1;
}

}  // namespace testing_support
