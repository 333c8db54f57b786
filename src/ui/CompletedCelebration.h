#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class GameCompletedUIHandler;

// The level completed screen's welcome: its stars come in one after another, then the score counts up from
// what the level ended with to the total with the bonus, the bonus line showing as the count starts. It only
// shows: the result was recorded when the screen opened, and the score's own label holds the total all along
// (hidden while the count runs in front of it).
class CompletedCelebration : public engine::Component {
public:
    static constexpr float kStarSeconds = 0.3f;  // each star's arrival; the next starts as one lands
    static constexpr float kFirstStarAt = 0.2f;
    static constexpr float kCountSeconds = 1.0f;

    std::vector<engine::Ref<engine::SceneObject>> stars;
    engine::Ref<engine::Label> countedScore;  // in front of the score's own label while counting
    engine::Ref<engine::SceneObject> bonusLine;

    // Done: every star in, the count at the total.
    bool finished() const { return done; }
    // When the count starts, in seconds from the screen's start.
    float countStartsAt() const { return kFirstStarAt + kStarSeconds * static_cast<float>(stars.size()); }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void showAt(float seconds);

    engine::Ref<GameCompletedUIHandler> handler;
    float elapsed = 0;
    bool done = false;
};
