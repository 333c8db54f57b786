#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/CommandLine.h"

namespace app {

// The bot's part of main() where the bot is left out (the browser's page, where nobody can ask for it):
// no options of its own, and it never runs.
struct AutoplayOptions {
    std::filesystem::path reportFile;
    bool active() const { return false; }
};

inline ExtraOptions autoplayCommandLine(AutoplayOptions&) {
    return {};
}
inline std::string autoplayUsage() {
    return {};
}
inline int runAutoplay(const Options&, const AutoplayOptions&, std::ostream&, std::ostream&) {
    return 2;
}

}  // namespace app
