#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class Gear;
class ObjectiveGamePlayMode;

// A word of praise over the board when a move sets off cascades: groups that formed by themselves after the
// move's own, two or more of them before the board was quiet again. It pops up and fades; it only shows.
class CascadePraise : public engine::Component {
public:
    static constexpr float kShownSeconds = 1.2f;

    engine::Ref<engine::Label> word;
    engine::Ref<engine::SceneObject> panel;  // behind the word; the two show and go together

    // The word for so many cascades, empty below two.
    static std::string wordFor(int cascades);
    int lastCascades() const { return cascades; }
    bool showing() const;

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void show(bool shown);
    void onGearRemoved(std::shared_ptr<Gear> gear);
    void onMoveUpdated(int moves);
    void onMatchCompleted();

    engine::Ref<ObjectiveGamePlayMode> mode;
    bool removedThisFrame = false;
    bool moveMade = false;
    int clearings = 0;  // frames with removals since the board was last quiet
    int cascades = 0;
    int lastMoves = 0;
    float shownFor = -1;  // below 0: hidden
};
