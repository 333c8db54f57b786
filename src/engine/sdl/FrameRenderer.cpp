/*
 * Draws the world's visible items through SDL, repainting only the parts of the screen that differ
 * from the frame drawn before. Each frame runs the same item functions in two passes: measuring
 * writes what fill and copy would draw into next_, and painting makes the SDL calls inside the
 * areas where next_ differs from shown_. The pass_ field decides which of the two fill and copy
 * do, so drawing that bypasses them would go unrecorded and leave stale pixels. Both passes must
 * reach the same result from the same view and items.
 */
#include "engine/sdl/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "engine/sdl/FontLookup.h"

namespace engine {

namespace {

// Clamps to 0..1 before scaling, because a larger value would not fit a Uint8: 0.5 gives 128, and
// 1.7 gives 255.
Uint8 byte(float channel) {
    if (!(channel > 0)) {
        return 0;  // also NaN
    }
    return static_cast<Uint8>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

SDL_Color bytes(Color colour) {
    return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

// How a widget that does not take the pointer now looks: washed out.
Color greyed(Color colour) {
    // The weights sum to 1, so white has a grey of 1 and comes out at 0.75, while black comes out
    // at 0.25. Colours in range therefore land between those two, never fully dark or bright.
    const float grey = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    const float washed = grey * 0.5f + 0.25f;
    return {washed, washed, washed, colour.a * 0.6f};
}

Color shade(Color colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// Moves each channel the given part of its way to 1: 0.2 lightened by 0.5 becomes 0.6. Alpha stays
// as it is.
Color lighten(Color colour, float amount) {
    return {colour.r + (1 - colour.r) * amount, colour.g + (1 - colour.g) * amount,
            colour.b + (1 - colour.b) * amount, colour.a};
}

float share(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0.0f;  // NaN reads as nothing
}

// A stable pseudo-random number in [0, 1) for particle i, so a burst looks the same every frame.
float scatter(int i, float salt) {
    // The large factor makes neighbouring particles land far apart, and the salt gives one
    // particle separate values for separate uses. Subtracting the floor keeps negative products in
    // range too: -2.3 becomes 0.7.
    const float x = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.5453f;
    return x - std::floor(x);
}

// The transform moves the widget's centre and scales its size, so a shaken or bounced widget is
// measured where it is shown, not where its object stands.
SceneRect widgetRect(const Widget& widget, const DrawTransform& transform) {
    const SceneObject& object = widget.object();
    const Vec3 scale = object.worldScale();
    return SceneRect::centred(transform.apply(object.position().xy()),
                              Vec2{widget.size.x * scale.x, widget.size.y * scale.y} * transform.scale);
}

// The pixels a rectangle touches, with a pixel to spare for filtering at its edges.
SDL_Rect touchedPixels(const SDL_FRect& rect) {
    // For x = 10.2 and w = 5, left is 9 and the width is 17 - 9 = 8. Too small a box would leave
    // old pixels behind when the item moves.
    const int left = static_cast<int>(std::floor(rect.x)) - 1;
    const int top = static_cast<int>(std::floor(rect.y)) - 1;
    return {left, top, static_cast<int>(std::ceil(rect.x + rect.w)) + 1 - left,
            static_cast<int>(std::ceil(rect.y + rect.h)) + 1 - top};
}

// The rectangle turned about its centre, as a box around it.
SDL_FRect turnedBox(const SDL_FRect& rect, double degrees) {
    if (degrees == 0) {
        return rect;
    }
    // The absolute sine and cosine make one formula serve every quadrant: 40 by 10 turned by 90
    // degrees gives a box of 10 by 40 about the same centre.
    const double radians = degrees * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::abs(std::cos(radians)));
    const auto s = static_cast<float>(std::abs(std::sin(radians)));
    const float w = rect.w * c + rect.h * s;
    const float h = rect.w * s + rect.h * c;
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

// At least one pixel, so that a very small item still shows and no texture is asked for at size
// zero.
int wholePixels(float length) {
    return std::max(1, static_cast<int>(std::lround(length)));
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, findFontFile) {}

// Answers whether anything was painted; false means the screen already shows this frame.
bool FrameRenderer::draw(World& world) {
    auto cameraRef = Camera::main(world);
    const Camera* camera = cameraRef.get();
    const SDL_Color background = bytes(camera != nullptr ? camera->background : Color::black());
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect screen{0, 0, width, height};
    std::vector<DrawItem> items;
    std::optional<View> view;
    if (camera != nullptr && camera->orthographicSize > 0 && camera->screenSize.y > 0) {
        // Without a usable camera the view stays absent and only the background is drawn; the
        // checks above also keep this division from dividing by zero. With a screen height of 600,
        // an orthographicSize of 5 and a pixelScale_ of 2, one unit covers 2 * 600 / 10 = 120
        // pixels.
        view = View{camera,
                    camera->screenSize.y,
                    pixelScale_ * camera->screenSize.y / (2 * camera->orthographicSize),
                    pixelScale_,
                    &world.log(),
                    world.time().time()};
        // Items hold bare component pointers, so nothing may change the world between here and the
        // end of painting.
        items = DrawList::build(world);
    }
    // What the frame will show, measured item by item; the first item is the frame itself.
    next_.clear();
    // Holds what affects the whole picture. It covers the full screen, so a change of background,
    // output size or camera repaints everything, even where no item lies.
    next_.beginItem();
    next_.put(background);
    next_.put(screen);
    if (view) {
        next_.put(view->screenHeight);
        next_.put(view->pixelsPerUnit);
        next_.put(camera->object().position());
        next_.put(camera->screenSize);
    }
    next_.cover(screen);
    next_.endItem(nullptr);
    pass_ = Pass::Measure;
    for (const DrawItem& item : items) {
        next_.beginItem();
        drawItem(*view, item);  // items come only with a view
        // drawItem closes the record itself except when an empty clip makes it return early. This
        // call closes it then, because paint relies on one record for each item.
        next_.endItem(nullptr);
    }
    pass_ = Pass::Paint;

    areas_ = whole_ ? std::vector<SDL_Rect>{screen} : FrameRecord::changes(shown_, next_, screen);
    for (const SDL_Rect& area : areas_) {
        paint(view ? *view : View{}, items, &area, background);
    }
    // Painting leaves the last item's clip set on the renderer; drawing that follows must not
    // inherit it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The swap comes after painting because paint still reads the bounds in next_. From here on
    // shown_ describes what is on the screen.
    std::swap(shown_, next_);
    whole_ = false;
    // Both passes fetch textures from these caches, so the frame ends for them only once painting
    // is done.
    texts_.endFrame();
    sprites_.endFrame();
    return !areas_.empty();
}

// Rebuilds one area from the background up. Items keep their list order, so those skipped for
// lying outside the area do not disturb what covers what.
void FrameRenderer::paint(const View& view, const std::vector<DrawItem>& items, const SDL_Rect* area,
                          SDL_Color background) {
    paintArea_ = area;
    SDL_RenderSetClipRect(renderer_, area);
    // Written without blending, so nothing of the old frame remains for translucent items to blend
    // with a second time.
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, area);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The frame's own record comes first, so item i is record i + 1.
        if (SDL_HasIntersection(&next_.bounds(i + 1), area) == SDL_TRUE) {
            // Sets its own clip within the area, so the narrower clip of the item before does not
            // carry over.
            drawItem(view, items[i]);
        }
    }
    paintArea_ = nullptr;
}

// Screen y grows upwards and SDL's grows downwards, hence the subtraction: with a screenHeight of
// 600 and a pixelScale of 2, a screen y of 150 lands at (600 - 150) * 2 = 900.
SDL_FPoint FrameRenderer::toPixels(const View& view, Vec2 scene) const {
    const Vec3 screen = view.camera->worldToScreen({scene.x, scene.y, 0});
    return {screen.x * view.pixelScale, (view.screenHeight - screen.y) * view.pixelScale};
}

// Starts from the scene rectangle's top edge, which has the smallest y once the axis is flipped.
SDL_FRect FrameRenderer::rectToPixels(const View& view, const SceneRect& rect) const {
    const SDL_FPoint topLeft = toPixels(view, {rect.left, rect.top});
    return {topLeft.x, topLeft.y, (rect.right - rect.left) * view.pixelsPerUnit,
            (rect.top - rect.bottom) * view.pixelsPerUnit};
}

// Coordinates are output pixels. The colour is recorded as bytes, so a change too small to alter a
// byte causes no repaint.
void FrameRenderer::fill(const SDL_FRect& rect, Color colour) {
    const SDL_Color c = bytes(colour);
    if (pass_ == Pass::Measure) {
        next_.put('f');
        next_.put(rect);
        next_.put(c);
        next_.cover(touchedPixels(rect));
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // An opaque colour is written, not blended: the software renderer blends pixel by pixel even at full
    // alpha, for the same result.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(renderer_, &rect);
}

// Draws a texture, or the source part of it, into target, turned clockwise by angle in degrees.
void FrameRenderer::copy(const SpriteTextures::Texture& texture, const SDL_Rect* source,
                         const SDL_FRect& target, double angle, SDL_RendererFlip flip, SDL_Color tint) {
    if (pass_ == Pass::Measure) {
        next_.put('t');
        next_.put(texture.serial);
        // A negative rectangle stands for the whole texture; real source rectangles here start at
        // zero or more, so the two cannot be confused.
        next_.put(source != nullptr ? *source : SDL_Rect{-1, -1, -1, -1});
        next_.put(target);
        next_.put(angle);
        next_.put(flip);
        next_.put(tint);
        next_.cover(touchedPixels(turnedBox(target, angle)));
        return;
    }
    SDL_Texture* pixels = texture.texture;
    // Tint, alpha and blend mode stay with the texture, and several items may share one, so they
    // are set again for each copy.
    SDL_SetTextureColorMod(pixels, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(pixels, tint.a);
    // An opaque texture drawn upright and untinted covers its rectangle: copied, not blended pixel by pixel.
    const bool covers = texture.opaque && tint.a == 255 && angle == 0;
    SDL_SetTextureBlendMode(pixels, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (angle == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, pixels, source, &target);
    } else {
        // The null centre makes SDL turn about the middle of target, which is what turnedBox
        // assumes when measuring.
        SDL_RenderCopyExF(renderer_, pixels, source, &target, angle, nullptr, flip);
    }
}

void FrameRenderer::outline(const SDL_FRect& rect, Color colour, float thickness) {
    // The thickness is in the game screen's pixels.
    const float t = std::min({thickness * pixelScale_, rect.w * 0.5f, rect.h * 0.5f});
    // The side strips fit between the top and bottom ones, so a translucent colour is not blended
    // twice at the corners. Limiting t to half of each side keeps opposite strips from
    // overlapping: a rectangle 10 high asked for 16 gets 5.
    fill({rect.x, rect.y, rect.w, t}, colour);
    fill({rect.x, rect.y + rect.h - t, rect.w, t}, colour);
    fill({rect.x, rect.y + t, t, rect.h - 2 * t}, colour);
    fill({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, colour);
}

// The box only places the text and does not limit it: centred text 140 wide in a box 100 wide
// starts 20 pixels left of the box. Any cutting off comes from the clip set in drawItem.
void FrameRenderer::drawText(const View& view, const std::string& text, const SDL_FRect& box,
                             float pixelHeight, bool bold, Color colour, Label::Alignment alignment) {
    // Skips text too small to read; written as a negation so that NaN is skipped as well.
    if (!(pixelHeight >= 2)) {
        return;
    }
    // Rendered at a whole pixel size and shown at the size it was rendered: the box's own scale (an
    // animation) picks the nearest size.
    const int rounded = static_cast<int>(std::lround(pixelHeight));
    auto rendered = texts_.get(text, rounded, bold, bytes(colour), alignment, *view.log);
    if (!rendered) {
        return;
    }
    const auto w = static_cast<float>(rendered->width);
    const auto h = static_cast<float>(rendered->height);
    const float x = alignment == Label::Alignment::Left    ? box.x
                    : alignment == Label::Alignment::Right ? box.x + box.w - w
                                                           : box.x + (box.w - w) * 0.5f;
    // Whole-pixel positions keep the glyphs from being blurred by filtering between pixels.
    const SDL_FRect dst{std::round(x), std::round(box.y + (box.h - h) * 0.5f), w, h};
    if (pass_ == Pass::Measure) {
        // The text's texture is known by what it shows.
        next_.put(text);
        next_.put(rounded);
        next_.put(bold);
        next_.put(bytes(colour));
        next_.put(static_cast<int>(alignment));
    }
    // The serial can be 0 because the fields recorded above already identify the text. The tint is
    // white since the colour went into the rendering, and opaque is false so that the text blends
    // with what lies behind it.
    copy({rendered->texture, 0, false}, nullptr, dst, 0, SDL_FLIP_NONE, {255, 255, 255, 255});
}

// Runs in both passes. It works out the item's clip, then records it when measuring or sets it on
// the renderer when painting, and calls the function for the item's kind.
void FrameRenderer::drawItem(const View& view, const DrawItem& item) {
    std::optional<SceneRect> clip = item.clip;
    if (item.kind == DrawItem::Kind::InputField) {
        // Long entries stay inside their field.
        const SceneRect field = widgetRect(*static_cast<const Widget*>(item.component), item.transform);
        clip = clip ? clip->intersect(field) : field;
    }
    std::optional<SDL_Rect> pixels;
    if (clip) {
        if (clip->empty()) {
            return;
        }
        const SDL_FRect area = rectToPixels(view, *clip);
        pixels = SDL_Rect{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                          static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
        if (pixels->w <= 0 || pixels->h <= 0) {
            return;
        }
    }
    if (pass_ == Pass::Measure) {
        if (pixels) {
            // The clip is part of the record, so an item whose clip alone changed is still found
            // to differ.
            next_.put(*pixels);
        }
    } else {
        // Painting stays within both the area and the item's clip. Outside the area the background
        // was not refilled, so translucent items would blend onto themselves there. An area {0, 0,
        // 100, 100} and a clip {80, 50, 60, 20} leave {80, 50, 20, 20}.
        SDL_Rect inside = paintArea_ != nullptr ? *paintArea_ : SDL_Rect{};
        if (pixels &&
            (paintArea_ == nullptr || SDL_IntersectRect(&*pixels, paintArea_, &inside) == SDL_FALSE)) {
            inside = paintArea_ == nullptr ? *pixels : SDL_Rect{0, 0, 0, 0};
        }
        if (inside.w <= 0 || inside.h <= 0) {
            return;
        }
        SDL_RenderSetClipRect(renderer_, &inside);
    }
    // Each function casts item.component by kind without checking, so the kind must match the
    // component's real type. A new kind needs a case here.
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            drawSprite(view, item);
            break;
        case DrawItem::Kind::Label:
            drawLabel(view, item);
            break;
        case DrawItem::Kind::Image:
            drawImage(view, item);
            break;
        case DrawItem::Kind::Button:
            drawButton(view, item);
            break;
        case DrawItem::Kind::Slider:
            drawSlider(view, item);
            break;
        case DrawItem::Kind::Toggle:
            drawToggle(view, item);
            break;
        case DrawItem::Kind::InputField:
            drawInputField(view, item);
            break;
        case DrawItem::Kind::Particles:
            drawParticles(view, item);
            break;
    }
    if (pass_ == Pass::Measure) {
        // Passing the clip limits the item's bounds to what shows, so hidden parts cause no
        // repainting.
        next_.endItem(pixels ? &*pixels : nullptr);
    }
}

void FrameRenderer::drawSprite(const View& view, const DrawItem& item) {
    const auto& renderer = *static_cast<const SpriteRenderer*>(item.component);
    const SceneObject& object = renderer.object();
    const Vec3 scale = object.worldScale();
    const Vec2 size = renderer.sprite->sizeInUnits();
    // The texture is requested at the exact size shown, so it is not rescaled when copied. The
    // size ignores the sign of the scale, and the flip below handles mirroring: 2 units at scale
    // -1.5 and 60 pixels per unit make 180 pixels, flipped horizontally.
    const int w = wholePixels(size.x * std::abs(scale.x) * item.transform.scale * view.pixelsPerUnit);
    const int h = wholePixels(size.y * std::abs(scale.y) * item.transform.scale * view.pixelsPerUnit);
    const auto texture = sprites_.get(renderer.sprite, w, h, *view.log);
    if (texture.texture == nullptr) {
        return;
    }
    const SDL_FPoint centre = toPixels(view, item.transform.apply(object.position().xy()));
    const SDL_FRect dst{std::round(centre.x - static_cast<float>(w) * 0.5f),
                        std::round(centre.y - static_cast<float>(h) * 0.5f), static_cast<float>(w),
                        static_cast<float>(h)};
    const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // The scene turns counter-clockwise for positive angles; SDL turns clockwise.
    copy(texture, nullptr, dst, -static_cast<double>(object.worldRotation()),
         static_cast<SDL_RendererFlip>(flip), bytes(renderer.color));
}

void FrameRenderer::drawLabel(const View& view, const DrawItem& item) {
    const auto& label = *static_cast<const Label*>(item.component);
    // Only the vertical scale sizes the letters; stretching a label sideways widens its box but
    // not its text.
    const float pixelHeight =
        label.fontSize * std::abs(label.object().worldScale().y) * item.transform.scale * view.pixelsPerUnit;
    drawText(view, label.text, rectToPixels(view, widgetRect(label, item.transform)), pixelHeight, label.bold,
             label.color, label.alignment);
}

void FrameRenderer::drawImage(const View& view, const DrawItem& item) {
    const auto& image = *static_cast<const Image*>(item.component);
    const float amount = share(image.fillAmount);
    if (amount <= 0) {
        return;
    }
    SDL_FRect dst = rectToPixels(view, widgetRect(image, item.transform));
    const bool fromLeft = image.fillOrigin == Image::FillOrigin::Left;
    // The texture is made at the whole image's size; a partial fill shows a part of it.
    const int w = wholePixels(dst.w);
    const int h = wholePixels(dst.h);
    dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(w), static_cast<float>(h)};
    SDL_Rect src{0, 0, w, h};
    if (fromLeft) {
        // Cuts source and target alike, so the picture is revealed rather than squeezed: 200
        // pixels at 0.25 show the left 50. Any amount above zero shows at least one pixel.
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * amount)));
        dst.w = static_cast<float>(src.w);
    } else {
        src.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * amount)));
        // Fills from the bottom up: with h = 80 and an amount of 0.25, src.h is 20 and src.y is
        // 60, and the target moves down by the same 60.
        src.y = h - src.h;
        dst.y += static_cast<float>(src.y);
        dst.h = static_cast<float>(src.h);
    }
    const auto texture =
        image.sprite ? sprites_.get(image.sprite, w, h, *view.log) : SpriteTextures::Texture{};
    if (texture.texture == nullptr) {
        // Without a texture the image is a plain rectangle of its colour, cut to the same fill.
        fill(dst, image.color);
        return;
    }
    copy(texture, &src, dst, 0, SDL_FLIP_NONE, bytes(image.color));
}

void FrameRenderer::drawButton(const View& view, const DrawItem& item) {
    const auto& button = *static_cast<const Button*>(item.component);
    const SDL_FRect rect = rectToPixels(view, widgetRect(button, item.transform));
    Color face = button.color;
    // The disabled look wins over the pressed one. The border is shaded from the resulting face,
    // so it follows the state too.
    if (!button.interactable) {
        face = greyed(face);
    } else if (button.pressed()) {
        face = shade(face, 0.75f);
    }
    fill(rect, face);
    outline(rect, shade(face, 0.6f), 2);
}

void FrameRenderer::drawSlider(const View& view, const DrawItem& item) {
    const auto& slider = *static_cast<const Slider*>(item.component);
    const SDL_FRect rect = rectToPixels(view, widgetRect(slider, item.transform));
    const float range = slider.maxValue - slider.minValue;
    // An empty range reads as 0 instead of dividing by zero. A reversed range works, since both
    // signs cancel: from 10 to 0, the value 5 gives -5 / -10 = 0.5.
    const float amount = range != 0 ? share((slider.value() - slider.minValue) / range) : 0.0f;
    const Color colour = slider.interactable ? slider.color : greyed(slider.color);
    const SDL_FRect track{rect.x, rect.y + rect.h * 0.35f, rect.w, rect.h * 0.3f};
    fill(track, Color::fromBytes(64, 70, 82));
    fill({track.x, track.y, track.w * amount, track.h}, colour);
    const float knob = rect.h;
    // The square knob is centred on the end of the filled part, so at either end of the range half
    // of it reaches beyond the widget's rectangle.
    fill({rect.x + rect.w * amount - knob * 0.5f, rect.y, knob, knob}, lighten(colour, 0.5f));
}

void FrameRenderer::drawToggle(const View& view, const DrawItem& item) {
    const auto& toggle = *static_cast<const Toggle*>(item.component);
    const SDL_FRect rect = rectToPixels(view, widgetRect(toggle, item.transform));
    const Color colour = toggle.interactable ? toggle.color : greyed(toggle.color);
    fill(rect, Color::fromBytes(38, 43, 52));
    outline(rect, colour, 2);
    if (toggle.isOn()) {
        fill({rect.x + rect.w * 0.25f, rect.y + rect.h * 0.25f, rect.w * 0.5f, rect.h * 0.5f}, colour);
    }
}

void FrameRenderer::drawInputField(const View& view, const DrawItem& item) {
    const auto& field = *static_cast<const InputField*>(item.component);
    const SDL_FRect rect = rectToPixels(view, widgetRect(field, item.transform));
    fill(rect, field.interactable ? field.color : greyed(field.color));
    if (field.focused()) {
        outline(rect, Color::fromBytes(80, 150, 255), 3);
    } else {
        outline(rect, Color::fromBytes(120, 120, 120), 1);
    }
    const float padding = rect.h * 0.15f;
    const SDL_FRect box{rect.x + padding, rect.y, rect.w - 2 * padding, rect.h};
    const bool empty = field.text.empty();
    const float pixelHeight = rect.h * 0.55f;
    drawText(view, empty ? field.placeholder : field.text, box, pixelHeight, false,
             empty ? Color::fromBytes(128, 128, 128) : Color::black(), Label::Alignment::Left);
    // The caret shows in the first half of each second of game time: at 3.2 but not at 3.7. The
    // time itself is not recorded; the caret's fill appearing or vanishing is what marks the field
    // as changed.
    if (field.focused() && std::fmod(view.time, 1.0) < 0.5) {
        float caret = box.x;
        if (!empty) {
            const int rounded = static_cast<int>(std::lround(pixelHeight));
            // Asks with the same arguments as drawText above, so the width measured is that of the
            // text shown. An empty field keeps its caret at the left, before the placeholder.
            if (auto text = texts_.get(field.text, rounded, false, bytes(Color::black()),
                                       Label::Alignment::Left, *view.log)) {
                caret += static_cast<float>(text->width) * pixelHeight / static_cast<float>(rounded);
            }
        }
        fill({caret, rect.y + rect.h * 0.2f, 2, rect.h * 0.6f}, Color::black());
    }
}

// Keeps no state per particle: each position follows from the index and the effect's progress, so
// both passes agree.
void FrameRenderer::drawParticles(const View& view, const DrawItem& item) {
    const auto& effect = *static_cast<const ParticleEffect*>(item.component);
    const float progress = effect.progress();
    // Tested before the clamp, which would let NaN through into every coordinate.
    if (!std::isfinite(progress)) {
        return;
    }
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const int count = std::clamp(effect.particleCount, 0, 500);
    const float scale = std::abs(effect.object().worldScale().x) * item.transform.scale;
    const Vec2 centre = item.transform.apply(effect.object().position().xy());
    // Over the burst the squares shrink to half their size, from 0.09 to 0.045 units before
    // scaling, while the alpha below fades to zero.
    const float side = 0.09f * (1 - 0.5f * t) * scale * view.pixelsPerUnit;
    Color colour = effect.color;
    colour.a *= 1 - t;
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < count; ++i) {
        // Spreads the particles evenly round the circle, each pushed on by up to 0.4 radians so
        // that the ring looks irregular.
        const float angle = 2 * pi * static_cast<float>(i) / static_cast<float>(count) + 0.4f * scatter(i, 1);
        // The square root makes the burst start fast and slow down: at t = 0.25 a particle has
        // already gone half its way. The last factor ends each one between 60 and 100 percent of
        // the full reach.
        const float reach = std::sqrt(t) * 0.9f * scale * (0.6f + 0.4f * scatter(i, 2));
        const SDL_FPoint at = toPixels(view, centre + Vec2{std::cos(angle), std::sin(angle)} * reach);
        fill({at.x - side * 0.5f, at.y - side * 0.5f, side, side}, colour);
    }
}

}  // namespace engine
