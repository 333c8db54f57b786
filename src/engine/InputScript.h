#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

// A run's input as text, one event a line: "FRAME press X Y", "FRAME move X Y", "FRAME release X Y" (scene
// units), "FRAME wheel X Y CLICKS" (a turn of the mouse wheel, positive away from the player) or
// "FRAME key escape"; '#' starts a comment. Used to replay (--replay) and record (--record) a run.
class InputScript {
public:
    struct Event {
        long frame = 0;
        enum class Kind { Press, Move, Release, Key, Wheel } kind = Kind::Press;
        Vec2 point;
        float clicks = 0;
        Key key = Key::Escape;
    };

    // Absent, with the first bad line's number and what is wrong in error, when the text is malformed.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    std::string format() const;

    void add(const Event& event) { events_.push_back(event); }
    const std::vector<Event>& events() const { return events_; }
    // The events of one frame, in their order in the script.
    std::vector<Event> eventsAt(long frame) const;
    long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

    static std::optional<Key> keyFromName(const std::string& name);
    static std::string keyName(Key key);

private:
    std::vector<Event> events_;
};

}  // namespace engine
