/*
 * Appends lines to a list in memory and, with echo on, copies them to standard error. The three
 * public writers differ in the level they pass to write.
 */
#include "engine/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {

namespace {
// A long headless run must not grow the log without bound; tests look at recent lines.
constexpr std::size_t kMaxKeptLines = 100000;
}  // namespace

void Log::info(std::string_view text) {
    write(Level::Info, text);
}
void Log::warning(std::string_view text) {
    write(Level::Warning, text);
}
void Log::error(std::string_view text) {
    write(Level::Error, text);
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

// Matches whole lines, not parts of them, among those still held.
int Log::count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.text == text; }));
}

void Log::write(Level level, std::string_view text) {
    // Dropping the older 50000 lines at once avoids shifting the whole list on every write at the
    // limit.
    if (lines_.size() >= kMaxKeptLines) {
        lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
    }
    lines_.push_back({level, std::string(text)});
    if (echo_) {
        const char* prefix = level == Level::Warning ? "warning: " : level == Level::Error ? "error: " : "";
        std::cerr << prefix << text << '\n';
    }
}

}  // namespace engine
