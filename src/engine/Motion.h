#pragma once

namespace engine {

// How much the screen may move for effect. With motion reduced, shakes, flashes and pulses are not shown and
// decorative effects are shorter; the game's own motions (gears sliding, falling and shrinking away) and
// every timing the rules depend on stay as they are.
class Motion {
public:
    // The share of its length that a decorative effect keeps when motion is reduced.
    static constexpr float kShortenedShare = 0.4f;

    bool reduced() const { return reduced_; }
    void setReduced(bool reduced) { reduced_ = reduced; }
    // A decorative effect's length (seconds) under the setting.
    float decorative(float seconds) const { return reduced_ ? seconds * kShortenedShare : seconds; }

    // The running engine's setting; full motion when no engine runs.
    static bool isReduced();

private:
    bool reduced_ = false;
};

}  // namespace engine
