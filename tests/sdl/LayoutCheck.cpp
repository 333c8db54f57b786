/*
 * Walks the draw list in painting order and turns each label worth reading into a Text record with
 * the rectangles it covers, in world units. A second pass tests each record against its box and
 * the camera's view, and a third compares the records in pairs. The place in the draw list stands
 * for depth: hides asks whether a later item paints over the part two texts share, and
 * spriteOpaqueOver settles that for items with a picture.
 */
#include "sdl/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/DrawList.h"

namespace sdl_tests {

namespace {

using engine::SceneRect;

struct Text {
    std::size_t order;  // place in the draw list
    std::string name;
    // Compared by address to tell twin texts, not followed; null for a label at the root.
    const engine::SceneObject* parent;
    std::string text;
    SceneRect ink;      // where the rendered text lands
    SceneRect box;      // the label's own rectangle
    SceneRect visible;  // the text within its viewport
};

std::string pathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (auto parent = object.parent(); parent; parent = parent->parent()) {
        path = parent->name() + "/" + path;
    }
    return path;
}

// The widget's position is the middle of the rectangle. The result is in the same space as the
// camera's rectangle, so the two can be compared directly.
SceneRect rectOf(const engine::Widget& widget, const engine::DrawTransform& transform) {
    const engine::Vec3 scale = widget.object().worldScale();
    return SceneRect::centred(
        transform.apply(widget.object().position().xy()),
        engine::Vec2{widget.size.x * scale.x, widget.size.y * scale.y} * transform.scale);
}

// Slack widens the outer rectangle on each side. Touching edges count as inside, so with slack 0 a
// rectangle lies inside itself.
bool inside(const SceneRect& inner, const SceneRect& outer, float slack) {
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.bottom >= outer.bottom - slack && inner.top <= outer.top + slack;
}

std::string describe(const SceneRect& rect) {
    std::ostringstream out;
    out.precision(3);
    out << "[" << rect.left << ", " << rect.bottom << " .. " << rect.right << ", " << rect.top << "]";
    return out.str();
}

// Whether the sprite, stretched over the rectangle, is opaque at every sample point of the area.
bool spriteOpaqueOver(const engine::Sprite& sprite, const SceneRect& shown, const SceneRect& area) {
    // Without pixels nothing proves the sprite opaque, and the clamps below need a width and
    // height of at least 1.
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.pixels.empty()) {
        return false;
    }
    for (float fx : {0.0f, 0.5f, 1.0f}) {
        for (float fy : {0.0f, 0.5f, 1.0f}) {
            const float x = area.left + (area.right - area.left) * fx;
            const float y = area.bottom + (area.top - area.bottom) * fy;
            // Both divisors are above zero because the area, more than a pixel wide and high, lies
            // within shown.
            const float u = (x - shown.left) / (shown.right - shown.left);
            // Counted from the top down, because y grows upwards while the pixel rows start at the
            // top.
            const float v = (shown.top - y) / (shown.top - shown.bottom);
            // At the right edge u is 1, which for a width of 64 gives column 64; the clamp brings
            // it back to 63.
            const int px =
                std::clamp(static_cast<int>(u * static_cast<float>(sprite.width)), 0, sprite.width - 1);
            const int py =
                std::clamp(static_cast<int>(v * static_cast<float>(sprite.height)), 0, sprite.height - 1);
            const auto pixel = sprite.pixels[static_cast<std::size_t>(py * sprite.width + px)];
            // The low byte is the opacity, and 250 or more counts as opaque.
            if ((pixel & 0xFF) < 250) {
                return false;
            }
        }
    }
    return true;
}

// Whether the draw item paints over the whole area without letting anything beneath show.
bool hides(const engine::DrawItem& item, const SceneRect& area) {
    // Stays empty for kinds not handled below, such as labels, which therefore hide nothing.
    std::optional<SceneRect> shown;
    const engine::Sprite* sprite = nullptr;
    float alpha = 0;
    if (item.kind == engine::DrawItem::Kind::Image) {
        const auto& image = *static_cast<const engine::Image*>(item.component);
        if (image.fillAmount < 1) {
            return false;
        }
        shown = rectOf(image, item.transform);
        sprite = image.sprite.get();
        alpha = image.color.a;
    } else if (item.kind == engine::DrawItem::Kind::Button) {
        const auto& button = *static_cast<const engine::Button*>(item.component);
        shown = rectOf(button, item.transform);
        alpha = button.color.a;
    } else if (item.kind == engine::DrawItem::Kind::Sprite) {
        const auto& renderer = *static_cast<const engine::SpriteRenderer*>(item.component);
        // A turned sprite does not fill the upright rectangle worked out below.
        if (!renderer.sprite || renderer.object().worldRotation() != 0) {
            return false;
        }
        const engine::Vec3 scale = renderer.object().worldScale();
        const engine::Vec2 size = renderer.sprite->sizeInUnits();
        shown = SceneRect::centred(item.transform.apply(renderer.object().position().xy()),
                                   engine::Vec2{size.x * scale.x, size.y * scale.y} * item.transform.scale);
        sprite = renderer.sprite.get();
        alpha = renderer.color.a;
    }
    if (!shown || alpha < 0.99f) {
        return false;
    }
    // The clip cuts what is painted but not how the picture is stretched, so the pixels are still
    // looked up in the whole of shown.
    const SceneRect painted = item.clip ? shown->intersect(*item.clip) : *shown;
    if (!inside(area, painted, 0)) {
        return false;
    }
    return sprite == nullptr || spriteOpaqueOver(*sprite, *shown, area);
}

}  // namespace

std::vector<std::string> layoutFaults(const engine::World& world, engine::TextMetrics& metrics) {
    std::vector<std::string> faults;
    auto cameraRef = engine::Camera::main(world);
    const engine::Camera* camera = cameraRef.get();
    if (camera == nullptr) {
        return {"no camera"};
    }
    // orthographicSize is half the view's height: 960 pixels over a size of 5 give 96 pixels per
    // unit.
    const float pixelsPerUnit = camera->screenSize.y / (2 * camera->orthographicSize);
    const engine::Vec2 eye = camera->object().position().xy();
    const SceneRect screen = SceneRect::centred(eye, {camera->halfWidth() * 2, camera->orthographicSize * 2});
    // Half a pixel for the rounding of text positions.
    const float slack = 0.5f / pixelsPerUnit;

    const auto items = engine::DrawList::build(world);
    std::vector<Text> texts;
    for (std::size_t order = 0; order < items.size(); ++order) {
        const auto& item = items[order];
        if (item.kind != engine::DrawItem::Kind::Label) {
            continue;
        }
        const auto& label = *static_cast<const engine::Label*>(item.component);
        if (label.text.empty() || label.color.a < 0.05f) {
            continue;
        }
        // A font size of 0.3 at 96 pixels per unit and scale 1 is 28.8 pixels. The text is
        // measured at a whole size, here 29.
        const float pixelHeight =
            label.fontSize * std::abs(label.object().worldScale().y) * item.transform.scale * pixelsPerUnit;
        const int rounded = static_cast<int>(std::lround(pixelHeight));
        if (rounded < 2) {
            continue;
        }
        const auto size = metrics.measure(label.text, rounded, label.bold, label.alignment);
        if (!size) {
            faults.push_back("cannot measure \"" + label.text + "\"");
            continue;
        }
        // Turns measured pixels into world units and takes the rounding out again: 28.8 / 29 / 96
        // is about 0.01034, so 100 measured pixels span about 1.034 units.
        const float stretch = pixelHeight / static_cast<float>(rounded) / pixelsPerUnit;
        const float width = static_cast<float>(size->width) * stretch;
        const float height = static_cast<float>(size->height) * stretch;
        SceneRect box = rectOf(label, item.transform);
        // A caption on a button stays on the button, whatever room its own box claims; a caption set
        // beside its button is free.
        for (const engine::SceneObject* holder : {&label.object(), label.object().parent().get()}) {
            // The label's own object is tried first, then its parent; the first button that holds
            // the centre is used.
            auto button = holder != nullptr ? holder->getComponent<engine::Button>() : nullptr;
            // The centre, tested as a rectangle of no size, decides: beside a button from -1 to 1,
            // a box centred at 1.5 keeps its own extent.
            const engine::Vec2 centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
            if (button &&
                inside({centre.x, centre.y, centre.x, centre.y}, rectOf(*button, item.transform), 0)) {
                box = box.intersect(rectOf(*button, item.transform));
                break;
            }
        }
        // The ink may be wider than the box, which is what the box check looks for: 4 units
        // centred in a box from 0 to 3 run from -0.5 to 3.5.
        const float left = label.alignment == engine::Label::Alignment::Left ? box.left
                           : label.alignment == engine::Label::Alignment::Right
                               ? box.right - width
                               : (box.left + box.right - width) / 2;
        const float bottom = (box.bottom + box.top - height) / 2;
        const SceneRect ink{left, bottom, left + width, bottom + height};
        const SceneRect visible = item.clip ? ink.intersect(*item.clip) : ink;
        if (visible.empty()) {
            continue;  // scrolled out of its viewport
        }
        texts.push_back(
            {order, pathOf(label.object()), label.object().parent().get(), label.text, ink, box, visible});
    }

    for (const auto& text : texts) {
        const std::string what = "\"" + text.text + "\" (" + text.name + ")";
        // The whole ink is tested here, so text partly scrolled away must still fit its box; the
        // screen check takes just the visible part.
        if (!inside(text.ink, text.box, slack)) {
            faults.push_back(what + " " + describe(text.ink) + " leaves its box " + describe(text.box));
        }
        if (!inside(text.visible, screen, slack)) {
            faults.push_back(what + " " + describe(text.visible) + " leaves the screen");
        }
    }
    // Each pair is met once, and a is the text drawn first because the records were added in draw
    // order.
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            // A text drawn twice on one object (an outline behind a number) is one text.
            if (texts[a].parent == texts[b].parent && texts[a].text == texts[b].text) {
                continue;
            }
            const SceneRect common = texts[a].visible.intersect(texts[b].visible);
            // Slack is half a pixel, so a shared strip of up to one pixel in either direction is
            // let pass.
            if (common.right - common.left <= slack * 2 || common.top - common.bottom <= slack * 2) {
                continue;
            }
            bool hidden = false;
            // Whatever opaque is drawn after the first text over the common part hides the overlap.
            for (std::size_t later = texts[a].order + 1; later < items.size() && !hidden; ++later) {
                // The search runs on past b, as something drawn over both texts hides the clash
                // too. A single item must cover the whole common part; two that cover half each do
                // not count.
                hidden = later != texts[b].order && hides(items[later], common);
            }
            if (!hidden) {
                faults.push_back("\"" + texts[a].text + "\" (" + texts[a].name + ") and \"" + texts[b].text +
                                 "\" (" + texts[b].name + ") overlap at " + describe(common));
            }
        }
    }
    return faults;
}

}  // namespace sdl_tests
