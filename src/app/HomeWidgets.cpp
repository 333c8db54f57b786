/*
 * Builds the home screen's pictures, buttons and panels from the shared child and label helpers. A
 * button with art is made of an invisible button that takes presses, a picture below it in the
 * same object and a ButtonTint that links the two; without an engine or the art, the button itself
 * is drawn in its plain colour. The returned references let callers add handlers or change colours
 * afterwards.
 */
#include "app/HomeWidgets.h"

#include <utility>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "ui/ButtonTint.h"

namespace app::home {

engine::Image& image(engine::SceneObject& object, engine::Resources& resources, const std::string& sprite,
                     engine::Vec2 size, bool blocksPointer) {
    auto& result = object.addComponent<engine::Image>();
    if (!sprite.empty()) {
        result.sprite = resources.sprite(sprite);
    }
    result.size = size;
    result.blocksPointer = blocksPointer;
    return result;
}

engine::Button& button(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, std::string caption, engine::Color colour) {
    auto object = child(parent, std::move(name), position);
    // The face is a picture tinted to the colour; the button over it only takes the presses.
    auto* resources = engine::Engine::exists() ? &engine::Engine::current().resources() : nullptr;
    // The wide face needs a width above one and a half times the height: 380 by 120 is wide since
    // 380 > 180, while 180 by 120 is still square.
    const char* face = size.x > size.y * 1.5f ? "Home/ButtonWide" : "Home/ButtonSquare";
    auto& result = object->addComponent<engine::Button>();
    result.size = size;
    if (resources != nullptr && resources->hasSprite(face)) {
        auto& picture = image(*object, *resources, face, size);
        result.color = {1, 1, 1, 0};
        auto& tint = object->addComponent<ButtonTint>();
        tint.button = result.ref<engine::Button>();
        tint.image = picture.ref<engine::Image>();
        tint.normal = colour;
        // Pressing darkens the colour to three quarters and keeps its alpha, so a red of 232 drops
        // to 174.
        tint.pressed = {colour.r * 0.75f, colour.g * 0.75f, colour.b * 0.75f, colour.a};
        tint.disabled = {0.45f, 0.47f, 0.52f, 1};
        picture.color = colour;
    } else {
        result.color = colour;
    }
    // The text grows with the button: a height of 120 gives a font size of about 50.
    label(*object, "Caption", {}, size.y * 0.42f, size, std::move(caption));
    return result;
}

engine::Ref<engine::SceneObject> panel(engine::SceneObject& parent, engine::Resources& resources,
                                       std::string name, engine::Vec2 size, engine::Color colour) {
    auto object = child(parent, std::move(name), {});
    object->addComponent<engine::Canvas>().sortingOrder = kPanelOrder;
    image(*object, resources, "", size, true).color = colour;
    object->setActive(false);
    return object;
}

}  // namespace app::home
