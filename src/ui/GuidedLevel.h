#pragma once

#include <optional>
#include <string>

#include "board/Control.h"
#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class ObjectiveGamePlayMode;

// Teaches a level type's rule by showing it, on the first play of level 1 (colours), 11 (numbers) and 21
// (both): once the board takes picks, a fingertip shows a standing swap of two gears that are not neighbours,
// with the gesture of the stored control style (two taps, or a drag from one onto the other), and one
// sentence says that any two gears swap and what makes a group here. It goes with the first move. It only
// shows: the player may make any move at any time, and the board is never held for it.
class GuidedLevel : public engine::Component {
public:
    struct Swap {
        int rowA, columnA, rowB, columnB;
    };
    static constexpr float kGestureSeconds = 2.4f;  // one showing of the gesture, repeated

    engine::Ref<engine::SceneObject> fingertip;
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Label> sentence;

    // Whether a level is guided: the first level of its type, while it has not been won.
    static bool guides(int levelNumber, int levelReached);
    // The sentence for the level's type and the stored style.
    static std::string sentenceFor(int levelNumber, Control style);

    bool showing() const { return swap.has_value() && !finished; }
    const std::optional<Swap>& shownSwap() const { return swap; }

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void onMoveUpdated(int moves);
    // The board's first scan is over: before it, the board can still change under a swap found on it.
    void onMatchCompleted();
    bool gearsMoving() const;
    void hide();
    void placeFingertip(float seconds);

    engine::Ref<ObjectiveGamePlayMode> mode;
    std::optional<Swap> swap;
    Control style = Control::DRAG;
    float elapsed = 0;
    int movesAtStart = 0;
    float retryIn = 0;
    bool scanned = false;
    bool active = false;
    bool finished = false;
};
