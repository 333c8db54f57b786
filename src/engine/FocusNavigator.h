#pragma once

#include <optional>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {

class Camera;
class World;

// The key focus: a visible frame on one thing the player can press, moved with the arrow keys and pressed
// with Enter or Space. It rests on focusable widgets (buttons, toggles, sliders) and focusable touch areas
// (gears, tiles) that a press at their centre would reach, so a panel in front hides what lies under it.
// Items of a scroll view count wherever the list stands, and the list scrolls to show the focused one. Tab
// and Shift+Tab jump to the next and the previous group (the things under one parent). When a press takes the
// focused thing away (a panel opens, the screen changes), the focus goes to the first thing in reading order.
// A pointer press hides the frame; the next key shows it again, nearest to where it was.
class FocusNavigator {
public:
    // One frame's keys, after the pointer events.
    void handleKeys(World& world, const Camera* camera, const std::vector<Key>& keys);
    void pointerPressed() { hide(); }

    // The object under the focus, if it is shown.
    Ref<SceneObject> focused() const { return shown_ ? focused_ : Ref<SceneObject>(); }
    // Where the frame stands (scene units), the centre and size of the focused thing.
    std::optional<Vec2> focusedCentre() const;

    // The name of the frame's object, under the focused one.
    static constexpr const char* kFrameName = "FocusFrame";

    struct Candidate {
        Ref<SceneObject> object;
        Vec2 centre;
        Vec2 size;  // scene units
        const SceneObject* group = nullptr;
    };
    // What the focus may rest on now, in hierarchy order.
    static std::vector<Candidate> candidates(const World& world, const Camera* camera);

private:
    void move(const std::vector<Candidate>& all, Vec2 direction);
    void jumpGroup(const std::vector<Candidate>& all, int step);
    void activate(World& world);
    bool adjust(int steps);
    void focus(const Candidate& candidate);
    void showFrame(const Candidate& candidate);
    void hide();
    // The candidate under the focus, if the focused object is still one.
    const Candidate* current(const std::vector<Candidate>& all) const;
    static const Candidate* firstInReadingOrder(const std::vector<Candidate>& all);
    const Candidate* nearest(const std::vector<Candidate>& all, Vec2 point) const;

    // After a press, how many frames the focus waits for what it opened to show.
    static constexpr int kRefocusFrames = 30;

    Ref<SceneObject> focused_;
    Ref<SceneObject> frame_;
    Vec2 lastCentre_;
    bool hasLast_ = false;
    bool shown_ = false;
    int refocusFrames_ = 0;
};

}  // namespace engine
