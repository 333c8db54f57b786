/*
 * Builds the widgets that the screens over a level are made of. Each builder that takes a parent
 * goes through child(), which makes a named object at a position relative to that parent, and then
 * adds and sets up one component. The references returned belong to components on those objects,
 * so callers adjust them right away and keep a Ref for later use. Larger pieces such as the
 * backdrop and the button are put together from the small ones.
 */
#include "app/ScreenWidgets.h"

#include "engine/Slider.h"

#include <utility>

#include "engine/Resources.h"

namespace app::screens {

engine::Ref<engine::SceneObject> child(engine::SceneObject& parent, std::string name, engine::Vec2 position) {
    auto object = parent.createChild(std::move(name));
    object->setLocalPosition({position.x, position.y, 0});
    return object;
}

engine::Label& label(engine::SceneObject& parent, std::string name, engine::Vec2 position, float fontSize,
                     engine::Vec2 size, std::string text) {
    auto& result = child(parent, std::move(name), position)->addComponent<engine::Label>();
    result.fontSize = fontSize;
    result.size = size;
    result.text = std::move(text);
    return result;
}

engine::Image& image(engine::SceneObject& parent, engine::Resources& resources, std::string name,
                     const std::string& sprite, engine::Vec2 position, engine::Vec2 size) {
    auto& result = child(parent, std::move(name), position)->addComponent<engine::Image>();
    result.sprite = resources.sprite(sprite);
    result.size = size;
    return result;
}

// Sets no sprite, which is why it needs no Resources.
engine::Image& colourImage(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                           engine::Vec2 size, engine::Color colour) {
    auto& result = child(parent, std::move(name), position)->addComponent<engine::Image>();
    result.size = size;
    result.color = colour;
    return result;
}

// The veil is larger than the 5.6 by 10 units of the screen, by 0.2 at each side and 0.25 at top
// and bottom, so no edge shows. panelScale changes the panel alone, and the veil goes on covering
// everything.
void backdrop(engine::SceneObject& root, engine::Resources& resources, float panelScale) {
    colourImage(root, "Veil", {}, {6, 10.5f}, engine::Color{0.02f, 0.03f, 0.06f, 0.6f}).blocksPointer = true;
    image(root, resources, "Panel", "Result/Panel", {0, 0.2f}, {4.8f * panelScale, 7.0f * panelScale});
}

// Icon, margins and font size all follow from the height, so buttons of one height match whatever
// their width. The caption gets the width less 0.95 of the height, so a button must be wider than
// that to have room for text.
engine::Button& button(engine::SceneObject& parent, engine::Resources& resources, std::string name,
                       engine::Vec2 position, engine::Vec2 size, std::string caption, const std::string& icon,
                       engine::Color colour) {
    auto object = child(parent, std::move(name), position);
    auto& result = object->addComponent<engine::Button>();
    result.size = size;
    result.color = colour;
    // The icon keeps to the left end; the caption is centred in what is left of the button.
    const float iconSize = size.y * 0.6f;
    const float iconX = -size.x / 2 + size.y * 0.45f;
    image(*object, resources, "Icon", icon, {iconX, 0}, {iconSize, iconSize});
    // For a button of 3.4 by 0.8 the icon is 0.48 wide at x -1.34, the caption runs from -1.036 to
    // 1.604, and its box is therefore 2.64 wide and centred on 0.284.
    const float textLeft = iconX + iconSize / 2 + size.y * 0.08f;
    const float textRight = size.x / 2 - size.y * 0.12f;
    auto& text = label(*object, "Caption", {(textLeft + textRight) / 2, 0}, size.y * 0.38f,
                       {textRight - textLeft, size.y}, std::move(caption));
    text.bold = true;
    return result;
}

// Adds the slider to the given object itself rather than to a new child, and leaves the starting
// value and the change handler to the caller.
engine::Slider& onOffSlider(engine::SceneObject& object, engine::Vec2 size) {
    auto& slider = object.addComponent<engine::Slider>();
    slider.size = size;
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.wholeNumbers = true;  // every reader takes a setting as on exactly when it is 1
    slider.color = mainColour();
    return slider;
}

engine::Color mainColour() {
    return engine::Color::fromBytes(232, 150, 52);
}

engine::Color quietColour() {
    return engine::Color::fromBytes(70, 90, 130);
}

}  // namespace app::screens
