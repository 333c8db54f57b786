/*
 * Turns script text into a list of events ordered by frame, and writes such a list back as text.
 * parse stops at the first bad line and refuses frames that go backwards; eventsAt relies on that
 * order for its binary search. Events put in through add are not checked, so a caller that records
 * must add them in frame order too. Both directions share one table of key names.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "engine/ShownText.h"

namespace engine {

namespace {

// Built on the first call and kept for the whole run. parse looks keys up by name and format
// searches by value, so a name added here works both ways.
const std::map<std::string, Key>& keyNames() {
    static const std::map<std::string, Key> names{
        {"escape", Key::Escape},       {"back", Key::Back}, {"enter", Key::Enter},      {"space", Key::Space},
        {"backspace", Key::Backspace}, {"left", Key::Left}, {"right", Key::Right},      {"up", Key::Up},
        {"down", Key::Down},           {"tab", Key::Tab},   {"shift-tab", Key::BackTab}};
    return names;
}

// The whole word must be a number: "12x" stops at the x, so ptr differs from end and the word is
// refused. A value out of range for T fails through ec. Use value only when the answer is true,
// since "12x" still stores 12.
template <class T>
bool parseNumber(const std::string& word, T& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no floating-point from_chars. strtof reads the same decimal texts (the
// game never leaves the "C" locale); the forms from_chars refuses, a leading sign '+' and hexadecimal, are
// refused here too.
template <>
bool parseNumber<float>(const std::string& word, float& value) {
    // Without the test for an empty word, strtof would read nothing, leave end at the start, which
    // is also the end, and pass it as 0.
    if (word.empty() || word.front() == '+' || word.find_first_of("xX") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an older error would make a good
    // number fail.
    errno = 0;
    value = std::strtof(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size();
}
#endif

// Wheel clicks pass through here as well. The number parser accepts "inf" and "nan", which
// isfinite turns away. The limit is exclusive: 999999 passes, 1000000 does not.
bool parseCoordinate(const std::string& word, float& value) {
    return parseNumber(word, value) && std::isfinite(value) && std::fabs(value) < 1e6f;
}

}  // namespace

std::optional<Key> InputScript::keyFromName(const std::string& name) {
    auto found = keyNames().find(name);
    return found == keyNames().end() ? std::nullopt : std::optional<Key>(found->second);
}

// The map is ordered by name, so finding a key's name takes a walk through the entries.
std::string InputScript::keyName(Key key) {
    for (const auto& [name, value] : keyNames()) {
        if (value == key) {
            return name;
        }
    }
    return "escape";
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    long previousFrame = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the text.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        if (parts.empty()) {
            continue;
        }
        // Fills error and gives nullopt, so that "return fail(...)" both reports the problem and
        // leaves parse; the events read so far are dropped.
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        Event event;
        // "1.5" fails because ".5" is left unread; "-1" parses as a number and is refused by the
        // second test.
        if (!parseNumber(parts[0], event.frame) || event.frame < 0) {
            return fail("the frame \"" + shownText(parts[0]) + "\" is not a whole number of 0 or more");
        }
        // Equal frames are allowed, so several events can share a frame and keep their order in
        // the text.
        if (event.frame < previousFrame) {
            return fail("frame " + shownText(parts[0]) + " comes before the frame of an earlier line");
        }
        previousFrame = event.frame;
        if (parts.size() < 2) {
            return fail("an event (press, move, release, wheel or key) is missing");
        }
        const std::string& kind = parts[1];
        if (kind == "key") {
            if (parts.size() != 3) {
                return fail("\"key\" takes one key name");
            }
            auto key = keyFromName(parts[2]);
            if (!key) {
                return fail("unknown key \"" + shownText(parts[2]) + "\"");
            }
            event.kind = Event::Kind::Key;
            event.key = *key;
        } else if (kind == "press" || kind == "move" || kind == "release") {
            // The count includes the frame and the kind: "12 press 3 4.5" has four parts.
            if (parts.size() != 4) {
                return fail("\"" + shownText(kind) + "\" takes two coordinates, X and Y");
            }
            if (!parseCoordinate(parts[2], event.point.x) || !parseCoordinate(parts[3], event.point.y)) {
                return fail("the coordinates \"" + shownText(parts[2]) + " " + shownText(parts[3]) +
                            "\" are not numbers");
            }
            event.kind = kind == "press"  ? Event::Kind::Press
                         : kind == "move" ? Event::Kind::Move
                                          : Event::Kind::Release;
        } else if (kind == "wheel") {
            if (parts.size() != 5) {
                return fail("\"wheel\" takes two coordinates, X and Y, and the clicks");
            }
            if (!parseCoordinate(parts[2], event.point.x) || !parseCoordinate(parts[3], event.point.y) ||
                !parseCoordinate(parts[4], event.clicks)) {
                return fail("the coordinates and clicks \"" +
                            shownText(parts[2] + " " + parts[3] + " " + parts[4]) + "\" are not numbers");
            }
            event.kind = Event::Kind::Wheel;
        } else {
            return fail("unknown event \"" + shownText(kind) + "\" (press, move, release, wheel or key)");
        }
        script.add(event);
    }
    return script;
}

std::string InputScript::format() const {
    std::ostringstream out;
    for (const Event& event : events_) {
        out << event.frame << ' ';
        if (event.kind == Event::Kind::Key) {
            out << "key " << keyName(event.key) << '\n';
            continue;
        }
        // Large enough for two numbers: one takes at most 15 characters, as in "-1.23456789e-38",
        // so the pair needs 32 bytes with the space and the final zero.
        char coordinates[64];
        // Nine significant digits read back to the same float.
        std::snprintf(coordinates, sizeof coordinates, "%.9g %.9g", static_cast<double>(event.point.x),
                      static_cast<double>(event.point.y));
        if (event.kind == Event::Kind::Wheel) {
            char clicks[32];
            std::snprintf(clicks, sizeof clicks, "%.9g", static_cast<double>(event.clicks));
            out << "wheel " << coordinates << ' ' << clicks << '\n';
            continue;
        }
        const char* kind = event.kind == Event::Kind::Press  ? "press"
                           : event.kind == Event::Kind::Move ? "move"
                                                             : "release";
        out << kind << ' ' << coordinates << '\n';
    }
    return out.str();
}

// lower_bound finds the first event whose frame is not below the one asked for. With frames 3, 7,
// 7, 9, asking for 7 starts at the first 7 and stops at 9, giving two events; asking for 8 lands
// on 9 and gives none.
std::vector<InputScript::Event> InputScript::eventsAt(long frame) const {
    std::vector<Event> result;
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& event, long f) { return event.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        result.push_back(*it);
    }
    return result;
}

}  // namespace engine
