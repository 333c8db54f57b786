#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: plain lines, warnings and errors. Every line is kept so that tests can read what the game
// wrote; with echo on (the --log option) lines also go to standard error.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

private:
    void write(Level level, std::string_view text);

    std::vector<Line> lines_;
    bool echo_ = false;
};

}  // namespace engine
