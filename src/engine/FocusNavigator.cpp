/*
 * Lets the arrow, Tab, Enter and Space keys move a framed focus over widgets and touch areas, and
 * adjust or press the focused one. No list is kept between keys: handleKeys has candidates()
 * collect what is reachable now, and current() looks the focused object up in it. move(),
 * jumpGroup() and nearest() choose a candidate from that list, and focus() then records it,
 * scrolls it into view and redraws the frame. Candidate pointers point into the collected vector
 * and are good only while it lives. move() and jumpGroup() use the result of current() without a
 * check, so they may run only after handleKeys has found it non-null.
 */
#include "engine/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/TouchArea.h"
#include "engine/TouchDispatcher.h"
#include "engine/Widget.h"
#include "engine/World.h"

namespace engine {

namespace {

// The frame's width (scene units; the screen is ten tall): an outer bright line and an inner dark one, so it
// shows on light and dark things alike.
constexpr float kFrameWidth = 0.08f;
const Color kFrameOuter = Color::fromBytes(255, 214, 40);
const Color kFrameInner = Color::fromBytes(16, 18, 28);

// True for the ancestor itself as well as for anything below it; a null object is under nothing.
// The const_cast is there only to obtain a Ref for the walk up the parents.
bool isUnder(const SceneObject* object, const SceneObject& ancestor) {
    for (auto node = object != nullptr ? const_cast<SceneObject*>(object)->ref() : Ref<SceneObject>(); node;
         node = node->parent()) {
        if (node.get() == &ancestor) {
            return true;
        }
    }
    return false;
}

// The walk starts at the parent, so a scroll view does not count as lying in itself. The innermost
// active view wins, and disabled ones are passed over.
Ref<ScrollView> scrollViewAbove(SceneObject& object) {
    for (auto node = object.parent(); node; node = node->parent()) {
        if (auto view = node->getComponent<ScrollView>(); view && view->isActiveAndEnabled()) {
            return view;
        }
    }
    return {};
}

// The camera's rectangle in scene units, stored as centre and half extents. Without a camera it is
// not known, and contains() then accepts every point, so nothing is left out for being off screen.
struct ViewRect {
    bool known = false;
    Vec2 centre;
    Vec2 half;

    bool contains(Vec2 point) const {
        return !known || (std::abs(point.x - centre.x) <= half.x && std::abs(point.y - centre.y) <= half.y);
    }
};

ViewRect viewOf(const Camera* camera) {
    ViewRect rect;
    if (camera != nullptr) {
        rect.known = true;
        rect.centre = camera->object().position().xy();
        rect.half = {camera->halfWidth(), camera->orthographicSize};
    }
    return rect;
}

// Whether a press at the middle of the scroll view reaches the view or something in it.
bool scrollViewReachable(const World& world, ScrollView& view, const ViewRect& screen) {
    const Vec2 centre = view.object().position().xy();
    if (!screen.contains(centre)) {
        return false;
    }
    // Only the middle of the view is probed. When something outside the view lies on top there,
    // such as a dialog, or no widget is found, all the items of the view drop out of the
    // candidates together.
    auto top = widgetAt(world, centre);
    return top && isUnder(&top->object(), view.object());
}

// Tests only the axis the view does not scroll along. An item scrolled out of sight along the list
// still passes, which is how the keys reach it; focus() then scrolls it in.
bool insideAcrossTheList(const ScrollView& view, Vec2 point) {
    const Vec3 centre = view.object().position();
    const Vec3 scale = view.object().worldScale();
    if (view.vertical) {
        return std::abs(point.x - centre.x) <= view.size.x * scale.x * 0.5f;
    }
    return std::abs(point.y - centre.y) <= view.size.y * scale.y * 0.5f;
}

// Brings an item of a scroll view inside the view's rectangle, with a little room around it.
void scrollIntoView(ScrollView& view, const FocusNavigator::Candidate& item) {
    const Vec3 centre = view.object().position();
    const Vec3 scale = view.object().worldScale();
    const Vec2 half{view.size.x * scale.x * 0.5f, view.size.y * scale.y * 0.5f};
    Vec2 shift;
    // Gives the shift that brings the item inside along one axis, or 0 if it already fits. The
    // room is half the item's half size, but at most a tenth of the view's. With a view at 0 of
    // half size 4 and an item at 5 of half size 0.5, room is 0.25 and high is 5.75, so the shift
    // is -1.75 and the item ends at 3.25. An item too big for the view is aligned by its high edge
    // if that sticks out.
    const auto along = [](float itemCentre, float itemHalf, float viewCentre, float viewHalf) {
        const float room = std::min(itemHalf * 0.5f, viewHalf * 0.1f);
        const float low = itemCentre - itemHalf - room;
        const float high = itemCentre + itemHalf + room;
        if (high > viewCentre + viewHalf) {
            return viewCentre + viewHalf - high;
        }
        if (low < viewCentre - viewHalf) {
            return viewCentre - viewHalf - low;
        }
        return 0.0f;
    };
    if (view.horizontal) {
        shift.x = along(item.centre.x, item.size.x * 0.5f, centre.x, half.x);
    }
    if (view.vertical) {
        shift.y = along(item.centre.y, item.size.y * 0.5f, centre.y, half.y);
    }
    if (shift.x == 0 && shift.y == 0) {
        return;
    }
    // The shift was worked out in scene units, while the content position is in the view's own
    // scaled units. A zero scale gives no shift instead of a division by zero.
    const Vec2 units{scale.x != 0 ? shift.x / scale.x : 0, scale.y != 0 ? shift.y / scale.y : 0};
    view.setContentPosition(view.contentPosition() + units);
}

// Reading order: from the top, then from the left.
bool readsBefore(const FocusNavigator::Candidate& a, const FocusNavigator::Candidate& b) {
    // Heights within 0.05 count as one row, so 1.00 and 1.03 are ordered from the left. Such
    // closeness does not carry along a chain of items, so this is no ordering for std::sort;
    // firstInReadingOrder makes a single pass instead.
    if (std::abs(a.centre.y - b.centre.y) > 0.05f) {
        return a.centre.y > b.centre.y;
    }
    return a.centre.x < b.centre.x;
}

}  // namespace

// Widgets come first in the result, then touch areas, and jumpGroup takes its order of groups from
// this.
std::vector<FocusNavigator::Candidate> FocusNavigator::candidates(const World& world, const Camera* camera) {
    const ViewRect screen = viewOf(camera);
    std::vector<Candidate> found;
    for (const auto& widget : world.findComponents<Widget>()) {
        if (!widget->focusable() || !widget->isActiveAndEnabled()) {
            continue;
        }
        SceneObject& object = widget->object();
        const Vec3 scale = object.worldScale();
        Candidate candidate{object.ref(),
                            object.position().xy(),
                            {widget->size.x * scale.x, widget->size.y * scale.y},
                            nullptr};
        if (auto view = scrollViewAbove(object)) {
            // An item in a list is judged by its view, not by its own centre, since it may be
            // scrolled out of sight at the moment.
            if (!scrollViewReachable(world, *view, screen) || !insideAcrossTheList(*view, candidate.centre)) {
                continue;
            }
            candidate.group = &view->object();
        } else {
            // Outside a list the widget must itself be the topmost one at its centre, so whatever
            // is covered by another widget cannot take the focus.
            if (!screen.contains(candidate.centre) ||
                widgetAt(world, candidate.centre).get() != widget.get()) {
                continue;
            }
            // Objects without a parent get a null group and so share one group.
            candidate.group = object.parent().get();
        }
        found.push_back(std::move(candidate));
    }
    for (const auto& area : world.findComponents<TouchArea>()) {
        if (!area->focusable || !area->isActiveAndEnabled()) {
            continue;
        }
        SceneObject& object = area->object();
        const Vec3 scale = object.worldScale();
        const Vec2 centre = object.position().xy() + Vec2{area->offset.x * scale.x, area->offset.y * scale.y};
        // Any widget over the centre rules the area out, and below that the area must be the first
        // hit of the raycast.
        if (!screen.contains(centre) || widgetAt(world, centre)) {
            continue;
        }
        auto hits = raycastAll(world, centre);
        if (hits.empty() || hits.front().get() != area.get()) {
            continue;
        }
        found.push_back(
            {object.ref(), centre, {area->size.x * scale.x, area->size.y * scale.y}, object.parent().get()});
    }
    return found;
}

// Answers the centre stored when the focus was last set, not the object's present position.
std::optional<Vec2> FocusNavigator::focusedCentre() const {
    if (!shown_ || !focused_) {
        return std::nullopt;
    }
    return lastCentre_;
}

void FocusNavigator::handleKeys(World& world, const Camera* camera, const std::vector<Key>& keys) {
    // After a press the focus is looked after for up to kRefocusFrames calls. The countdown ends
    // early once the focused object is found among the candidates, or once the first in reading
    // order takes over. While there are no candidates at all it goes on, which gives a new screen
    // time to appear.
    if (refocusFrames_ > 0) {
        --refocusFrames_;
        const auto all = candidates(world, camera);
        if (current(all) != nullptr) {
            refocusFrames_ = 0;
        } else if (const Candidate* first = firstInReadingOrder(all)) {
            focus(*first);
            refocusFrames_ = 0;
        }
    }
    for (Key key : keys) {
        if (key != Key::Left && key != Key::Right && key != Key::Up && key != Key::Down && key != Key::Tab &&
            key != Key::BackTab && key != Key::Enter && key != Key::Space) {
            continue;
        }
        // Collected again for each key, because the key before it may have scrolled a list, or
        // opened or closed something.
        const auto all = candidates(world, camera);
        const Candidate* here = current(all);
        // Also the case when the focused object is covered or gone, not just when the focus is
        // hidden. The key is used up, even Enter, so nothing is pressed before the player has seen
        // the frame. The search starts from the last focused centre, or from the middle of the
        // view if there was none.
        if (here == nullptr) {
            // The first key only shows where the focus is.
            const Vec2 from = hasLast_ ? lastCentre_ : viewOf(camera).centre;
            if (const Candidate* near = nearest(all, from)) {
                focus(*near);
            }
            continue;
        }
        switch (key) {
            case Key::Left:
                // The focused widget gets the first chance at a sideways key; the focus moves only
                // if no widget on the object takes the step.
                if (!adjust(-1)) {
                    move(all, {-1, 0});
                }
                break;
            case Key::Right:
                if (!adjust(1)) {
                    move(all, {1, 0});
                }
                break;
            case Key::Up:
                move(all, {0, 1});
                break;
            case Key::Down:
                move(all, {0, -1});
                break;
            case Key::Tab:
                jumpGroup(all, 1);
                break;
            case Key::BackTab:
                jumpGroup(all, -1);
                break;
            // Only Enter and Space get here, as the test at the top of the loop skips all other
            // keys.
            default:
                activate(world);
                break;
        }
    }
}

const FocusNavigator::Candidate* FocusNavigator::current(const std::vector<Candidate>& all) const {
    if (!shown_ || !focused_) {
        return nullptr;
    }
    for (const auto& candidate : all) {
        if (candidate.object.get() == focused_.get()) {
            return &candidate;
        }
    }
    return nullptr;
}

const FocusNavigator::Candidate* FocusNavigator::firstInReadingOrder(const std::vector<Candidate>& all) {
    const Candidate* first = nullptr;
    for (const auto& candidate : all) {
        if (first == nullptr || readsBefore(candidate, *first)) {
            first = &candidate;
        }
    }
    return first;
}

// Null for an empty list; of two equally near candidates the earlier one stays.
const FocusNavigator::Candidate* FocusNavigator::nearest(const std::vector<Candidate>& all,
                                                         Vec2 point) const {
    const Candidate* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& candidate : all) {
        const float distance = (candidate.centre - point).length();
        if (distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    return best;
}

void FocusNavigator::move(const std::vector<Candidate>& all, Vec2 direction) {
    const Candidate* here = current(all);
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& candidate : all) {
        if (&candidate == here) {
            continue;
        }
        const Vec2 delta = candidate.centre - here->centre;
        const float along = delta.x * direction.x + delta.y * direction.y;
        // Leaves out what lies behind or practically level, so pressing Right never picks
        // something straight above.
        if (along <= 0.05f) {
            continue;
        }
        // Straight ahead beats off to one side: what lies across the way counts by the gap between the two
        // rectangles (a wide button under a narrow slider is straight below it), and then by their centres,
        // so that a step along a row of gears is not a diagonal one.
        const float across = std::abs(delta.x * direction.y - delta.y * direction.x);
        const float halfWidths = direction.x != 0 ? (here->size.y + candidate.size.y) * 0.5f
                                                  : (here->size.x + candidate.size.x) * 0.5f;
        const float gap = std::max(0.0f, across - halfWidths);
        // The lowest score wins. Going right from a 1 by 1 item at (0, 0), one of the same size at
        // (3, 0) scores 3. One at (2, 2) has across 2 and gap 1, so it scores 2 + 2 + 1 = 5 and
        // loses, although it is nearer.
        const float score = along + gap * 2.0f + across * 0.5f;
        if (score < bestScore) {
            best = &candidate;
            bestScore = score;
        }
    }
    if (best != nullptr) {
        focus(*best);
    }
}

void FocusNavigator::jumpGroup(const std::vector<Candidate>& all, int step) {
    std::vector<const SceneObject*> groups;
    for (const auto& candidate : all) {
        if (std::find(groups.begin(), groups.end(), candidate.group) == groups.end()) {
            groups.push_back(candidate.group);
        }
    }
    if (groups.empty()) {
        return;
    }
    const Candidate* here = current(all);
    const auto at = std::find(groups.begin(), groups.end(), here->group) - groups.begin();
    const auto count = static_cast<long>(groups.size());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With three groups, a step of -1 from group 0 gives -1, then 2: the last group.
    const SceneObject* next = groups[static_cast<std::size_t>(((at + step) % count + count) % count)];
    std::vector<Candidate> members;
    for (const auto& candidate : all) {
        if (candidate.group == next) {
            members.push_back(candidate);
        }
    }
    // first points into the local members, which must outlive the call to focus().
    if (const Candidate* first = firstInReadingOrder(members)) {
        focus(*first);
    }
}

bool FocusNavigator::adjust(int steps) {
    auto* object = focused_.get();
    if (object == nullptr) {
        return false;
    }
    // Widgets are asked in component order, and the first that answers true ends the search.
    for (auto& component : object->components()) {
        if (auto* widget = dynamic_cast<Widget*>(component.get());
            widget != nullptr && widget->focusable() && widget->adjust(steps)) {
            return true;
        }
    }
    return false;
}

void FocusNavigator::activate(World& world) {
    auto* object = focused_.get();
    if (object == nullptr) {
        return;
    }
    // What the press opens may take the focused thing away: the focus then goes to what is nearest.
    refocusFrames_ = kRefocusFrames;
    // A focusable widget takes the whole press: the first one found is activated and the other
    // components hear nothing.
    for (auto& component : object->components()) {
        if (auto* widget = dynamic_cast<Widget*>(component.get()); widget != nullptr && widget->focusable()) {
            world.callSafely("key activate", [&] { widget->activate(); });
            return;
        }
    }
    bool picked = false;
    for (auto& component : object->components()) {
        if (auto* target = component.get(); target != nullptr && target->isActiveAndEnabled()) {
            // onKeyPick stands on the left of the || so that every active component is asked, even
            // after one has answered true.
            world.callSafely("key pick", [&] { picked = target->onKeyPick() || picked; });
        }
    }
    if (picked) {
        return;
    }
    // With no taker, the press is played as a touch: every active component gets its down before
    // any gets its up. The second loop tests for activity again, because a down handler may have
    // switched a component off.
    for (auto& component : object->components()) {
        if (auto* target = component.get(); target != nullptr && target->isActiveAndEnabled()) {
            world.callSafely("touch", [&] { target->onTouchDown(); });
        }
    }
    for (auto& component : object->components()) {
        if (auto* target = component.get(); target != nullptr && target->isActiveAndEnabled()) {
            world.callSafely("touch", [&] { target->onTouchUp(); });
        }
    }
}

void FocusNavigator::focus(const Candidate& candidate) {
    focused_ = candidate.object;
    lastCentre_ = candidate.centre;
    hasLast_ = true;
    shown_ = true;
    if (auto* object = candidate.object.get()) {
        // Scrolling moves the object, so its centre is read again afterwards; otherwise the next
        // search by nearness would start from where it used to be.
        if (auto view = scrollViewAbove(*object)) {
            scrollIntoView(*view, candidate);
            lastCentre_ = object->position().xy();
        }
    }
    showFrame(candidate);
}

void FocusNavigator::showFrame(const Candidate& candidate) {
    if (auto* old = frame_.get()) {
        old->destroy();
    }
    frame_.reset();
    auto* target = candidate.object.get();
    if (target == nullptr) {
        return;
    }
    // As a child of the target, the frame moves with it when a list scrolls.
    frame_ = target->createChild(kFrameName);
    auto* frame = frame_.get();
    // Slightly in front of the thing it frames, so that sprites at the same depth do not cover it.
    frame->setLocalPosition({0, 0, -0.05f});
    // The bars inherit the target's scale, so sizes are divided by it to keep the lines equally
    // thick on everything. At scale 2, a width of 0.08 becomes 0.04 locally. A zero scale is
    // replaced by 1 to keep the division defined.
    const Vec3 scale = target->worldScale();
    const float sx = scale.x != 0 ? scale.x : 1;
    const float sy = scale.y != 0 ? scale.y : 1;
    const Vec2 local{candidate.size.x / sx, candidate.size.y / sy};
    const auto bars = [&](const char* name, float inset, float width, Color color) {
        const float tx = width / sx;
        const float ty = width / sy;
        const float ix = inset / sx;
        const float iy = inset / sy;
        // Never less than one line's thickness, so the size cannot turn negative on something
        // smaller than twice the inset.
        const float w = std::max(local.x - 2 * ix, tx);
        const float h = std::max(local.y - 2 * iy, ty);
        // Top, bottom, left and right, in the same order as sizes. Each bar is moved in by half
        // its thickness so that its outer edge meets the rectangle: with h 2 and ty 0.08 the top
        // bar sits at 0.96 and ends at 1.
        const Vec3 places[] = {{0, h * 0.5f - ty * 0.5f, 0},
                               {0, -h * 0.5f + ty * 0.5f, 0},
                               {-w * 0.5f + tx * 0.5f, 0, 0},
                               {w * 0.5f - tx * 0.5f, 0, 0}};
        const Vec2 sizes[] = {{w, ty}, {w, ty}, {tx, h}, {tx, h}};
        for (int i = 0; i < 4; ++i) {
            auto bar = frame->createChild(name);
            bar->setLocalPosition(places[i]);
            auto& image = bar->addComponent<Image>();
            image.size = sizes[i];
            image.color = color;
        }
    };
    bars("Outer", 0, kFrameWidth, kFrameOuter);
    // The inset equals the outer line's width, so the dark line begins just where the bright one
    // ends.
    bars("Inner", kFrameWidth, kFrameWidth * 0.5f, kFrameInner);
}

// The last centre is kept, so the next key brings the focus back near where it was. Clearing the
// countdown stops a pending refocus from showing the frame again.
void FocusNavigator::hide() {
    shown_ = false;
    refocusFrames_ = 0;
    if (auto* old = frame_.get()) {
        old->destroy();
    }
    frame_.reset();
}

}  // namespace engine
