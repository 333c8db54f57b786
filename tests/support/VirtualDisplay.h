#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace testing_support {

// A private X display for tests that open windows: starts "Xvfb :N -screen 0 720x1280x24 -nolisten tcp" on
// a free display number, waits until it takes connections, and points DISPLAY (for this process and the
// programs it starts) at it until the object goes. Tests never use the machine's own display, so they behave
// the same on a desktop, in CI and on a fresh machine.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when the display is up; otherwise why not (Xvfb missing, or it never came up).
    const std::string& error() const { return error_; }
    bool ready() const { return error_.empty(); }
    // ":N"
    const std::string& name() const { return name_; }

    // Whether an X server takes connections on display number N of this machine.
    static bool accepts(int number);

private:
    bool start(int number);
    void stop();

    pid_t server_ = -1;
    std::string name_;
    std::string error_;
    std::optional<std::string> previousDisplay_;
};

}  // namespace testing_support
