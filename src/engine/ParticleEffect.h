#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A burst of particles. It plays when its object becomes active (or on play()) and the engine records how
// often it played; the window backend draws the burst.
class ParticleEffect : public Component {
public:
    Color color = Color::white();
    float duration = 0.5f;
    int particleCount = 12;
    bool playOnEnable = true;
    // A burst left behind by an object that has gone takes its own object away once it has run.
    bool destroyWhenDone = false;

    void play();
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }
    int playCount() const { return playCount_; }
    // How far the burst has run, 0 to 1; a burst is shorter with motion reduced.
    float progress() const { return elapsed_ / length(); }
    float length() const;

protected:
    void onEnable() override {
        if (playOnEnable) {
            play();
        }
    }
    void onUpdate() override;

private:
    bool playing_ = false;
    int playCount_ = 0;
    float elapsed_ = 0;
};

}  // namespace engine
