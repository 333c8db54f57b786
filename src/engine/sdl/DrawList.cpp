/*
 * Flattens the world's object tree into a sorted list of things to draw. DrawList::build makes one
 * Builder and walks each root depth first, handing a Context down by value, so a canvas, animation
 * or clip set on an object reaches its descendants but not its siblings. Components that show
 * something become DrawItems carrying the transform and clip in force at that point. The call to
 * take comes last, as it sorts the items and moves them out of the builder.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ClipArea.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toggle.h"
#include "engine/World.h"

namespace engine {

// Rectangles that do not meet give an inverted result rather than an error: spans 0 to 2 and 5 to
// 6 give left 5 and right 2, which empty() reports as empty.
SceneRect SceneRect::intersect(const SceneRect& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
}

// The absolute value keeps left below right when a negative scale mirrors the object: a width of
// -4 about x 10 still gives 8 to 12.
SceneRect SceneRect::centred(Vec2 centre, Vec2 size) {
    const Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

namespace {

constexpr float kShakeAmplitude = 0.08f;  // scene units
constexpr float kShakeWaves = 4;
constexpr float kBounceGrowth = 0.2f;

// How a running trigger moves the object's drawing: "shake" swings it sideways, dying down; anything else
// makes it swell and settle.
DrawTransform animatorEffect(const Animator& animator, Vec2 centre) {
    const float t = std::clamp(animator.progress(), 0.0f, 1.0f);
    const float pi = std::numbers::pi_v<float>;
    // At t = 1/16 the first of the four swings peaks: sin is 1 and the offset 0.08 * 15/16 = 0.075
    // units. The factor 1 - t brings the swing down to zero, so the drawing is back in place when
    // progress reaches 1.
    if (animator.currentTrigger() == "shake") {
        return {1, {std::sin(t * 2 * pi * kShakeWaves) * kShakeAmplitude * (1 - t), 0}};
    }
    const float scale = 1 + kBounceGrowth * std::sin(t * pi);
    // Scaling is about the origin, so this offset puts the object's centre back where it was.
    // Halfway, scale is 1.2; a centre at x 10 goes to 12 and the offset of -2 returns it to 10.
    return {scale, centre * (1 - scale)};
}

struct Context {
    const Canvas* canvas = nullptr;
    DrawTransform transform;
    // No value means unlimited, while an empty rectangle means that nothing shows.
    std::optional<SceneRect> clip;
};

class Builder {
public:
    explicit Builder(const World& world) {
        for (auto& view : world.listed<ScrollView>()) {
            if (auto* content = view->content.get()) {
                contents_.emplace_back(content, view.get());
            }
        }
    }

    void visit(const SceneObject& object, Context context) {
        // Returning here drops the whole subtree, so the children of an inactive object are not
        // drawn even if they are active themselves.
        if (object.isDestroyed() || !object.activeSelf()) {
            return;
        }
        // One look at each component for what shapes the drawing below it: the first canvas, animator and
        // scroll view, as the object's own lookups would find them.
        const Canvas* canvas = nullptr;
        const Animator* animator = nullptr;
        const ScrollView* scrollView = nullptr;
        for (const auto& component : object.componentList()) {
            if (component->isDestroyed()) {
                continue;
            }
            if (canvas == nullptr) {
                canvas = dynamic_cast<const Canvas*>(component.get());
            }
            if (animator == nullptr) {
                animator = dynamic_cast<const Animator*>(component.get());
            }
            if (scrollView == nullptr) {
                scrollView = dynamic_cast<const ScrollView*>(component.get());
            }
        }
        if (canvas != nullptr) {
            context.canvas = canvas;
        }
        if (animator != nullptr && animator->isActiveAndEnabled() && !animator->currentTrigger().empty()) {
            // The object's own effect is applied first and the inherited one on top of it. This
            // has to precede the clipping below, as clipTo uses context.transform to move and
            // scale the viewport along with the drawing.
            context.transform = animatorEffect(*animator, object.position().xy()).then(context.transform);
        }
        // Set before the components are added, so a clip area also cuts what its own object draws.
        if (auto area = object.getComponent<ClipArea>(); area && area->isActiveAndEnabled()) {
            clipTo(context, *area);
        }
        // A scroll view's content is clipped to the viewport wherever it hangs in the tree.
        for (auto& [content, view] : contents_) {
            if (content == &object && view->isActiveAndEnabled()) {
                clipTo(context, *view);
            }
        }
        for (const auto& component : object.componentList()) {
            if (component->isActiveAndEnabled()) {
                add(*component, object, context);
            }
        }
        // The object's own components are already added, so its viewport does not cut a background
        // or frame on the scroll view's object; it does cut the children.
        if (scrollView != nullptr && scrollView->isActiveAndEnabled()) {
            clipTo(context, *scrollView);
        }
        for (const auto& child : object.childList()) {
            visit(*child, context);
        }
    }

    std::vector<DrawItem> take() {
        // Depth counts only among scene items. The sort has to be stable: items that tie keep the
        // sequence of the walk, which puts children over their parents.
        std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.overlay != b.overlay) {
                return !a.overlay;
            }
            if (!a.overlay && a.depth != b.depth) {
                return a.depth > b.depth;
            }
            return a.order < b.order;
        });
        return std::move(items_);
    }

private:
    static void clipTo(Context& context, const ScrollView& view) {
        clipTo(context, view.object(), view.size, {});
    }
    static void clipTo(Context& context, const ClipArea& area) {
        clipTo(context, area.object(), area.size, area.offset);
    }
    static void clipTo(Context& context, const SceneObject& object, Vec2 localSize, Vec2 offset) {
        const Vec3 scale = object.worldScale();
        // The offset is in the object's local units, so it grows with the world scale. Rotation is
        // left out, as clips are axis-aligned.
        const Vec2 at = object.position().xy() + Vec2{offset.x * scale.x, offset.y * scale.y};
        const Vec2 centre = context.transform.apply(at);
        const Vec2 size = Vec2{localSize.x * scale.x, localSize.y * scale.y} * context.transform.scale;
        const SceneRect viewport = SceneRect::centred(centre, size);
        context.clip = context.clip ? context.clip->intersect(viewport) : viewport;
    }

    void add(const Component& component, const SceneObject& object, const Context& context) {
        DrawItem item;
        item.component = &component;
        item.transform = context.transform;
        item.clip = context.clip;
        item.depth = object.position().z;
        if (const auto* renderer = dynamic_cast<const SpriteRenderer*>(&component)) {
            if (!renderer->visible()) {
                return;
            }
            item.kind = DrawItem::Kind::Sprite;
            item.order = renderer->sortingOrder;
            items_.push_back(item);
            return;
        }
        if (const auto* effect = dynamic_cast<const ParticleEffect*>(&component)) {
            if (!effect->playing()) {
                return;
            }
            item.kind = DrawItem::Kind::Particles;
            item.order = DrawList::kParticleOrder;
            // On a canvas bound to the camera the burst joins the overlay with the canvas's order;
            // elsewhere it keeps kParticleOrder and sorts by depth in the scene.
            placeOnCanvas(item, context, DrawList::kParticleOrder);
            items_.push_back(item);
            return;
        }
        const auto* widget = dynamic_cast<const Widget*>(&component);
        if (widget == nullptr) {
            return;
        }
        if (const auto* label = dynamic_cast<const Label*>(widget)) {
            item.kind = DrawItem::Kind::Label;
            item.order = label->sortingOrder;
            // Text off any canvas stands in the scene like a sprite.
            if (context.canvas != nullptr) {
                placeOnCanvas(item, context, label->sortingOrder);
            }
            items_.push_back(item);
            return;
        }
        if (dynamic_cast<const Image*>(widget) != nullptr) {
            item.kind = DrawItem::Kind::Image;
        } else if (dynamic_cast<const Button*>(widget) != nullptr) {
            item.kind = DrawItem::Kind::Button;
        } else if (dynamic_cast<const Slider*>(widget) != nullptr) {
            item.kind = DrawItem::Kind::Slider;
        } else if (dynamic_cast<const Toggle*>(widget) != nullptr) {
            item.kind = DrawItem::Kind::Toggle;
        } else if (dynamic_cast<const InputField*>(widget) != nullptr) {
            item.kind = DrawItem::Kind::InputField;
        } else {
            return;  // scroll views draw nothing themselves; they clip their content
        }
        // Widgets draw above the scene, as the pointer finds them, unless their canvas stands in the scene.
        item.overlay = true;
        placeOnCanvas(item, context, context.canvas != nullptr ? context.canvas->sortingOrder : 0);
        items_.push_back(item);
    }

    // Overlay items take the order of their canvas, so whole canvases stack on one another. On a
    // canvas standing in the scene the item uses sceneOrder, which competes with sprites at the
    // same depth.
    static void placeOnCanvas(DrawItem& item, const Context& context, int sceneOrder) {
        if (context.canvas == nullptr) {
            return;
        }
        item.overlay = context.canvas->boundToCamera;
        item.order = item.overlay ? context.canvas->sortingOrder : sceneOrder;
    }

    std::vector<std::pair<const SceneObject*, const ScrollView*>> contents_;
    std::vector<DrawItem> items_;
};

}  // namespace

std::vector<DrawItem> DrawList::build(const World& world) {
    Builder builder(world);
    for (auto& root : world.roots()) {
        if (auto* object = root.get()) {
            builder.visit(*object, {});
        }
    }
    return builder.take();
}

}  // namespace engine
