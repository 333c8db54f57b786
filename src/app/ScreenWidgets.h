#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class Slider;
class Resources;
}  // namespace engine

namespace app {

// Small builders for the screens that open over a level (results, pause, help). Sizes and positions are in
// scene units, like the HUD's: the screen shows 5.6 by 10 of them.
namespace screens {

engine::Ref<engine::SceneObject> child(engine::SceneObject& parent, std::string name, engine::Vec2 position);
engine::Label& label(engine::SceneObject& parent, std::string name, engine::Vec2 position, float fontSize,
                     engine::Vec2 size, std::string text = {});
engine::Image& image(engine::SceneObject& parent, engine::Resources& resources, std::string name,
                     const std::string& sprite, engine::Vec2 position, engine::Vec2 size);
// A plain coloured rectangle.
engine::Image& colourImage(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                           engine::Vec2 size, engine::Color colour);
// The screen's ground: a dark veil over everything beneath that keeps presses from it, and the framed panel.
void backdrop(engine::SceneObject& root, engine::Resources& resources, float panelScale = 1.0f);
// A button with an icon at its left and its caption.
engine::Button& button(engine::SceneObject& parent, engine::Resources& resources, std::string name,
                       engine::Vec2 position, engine::Vec2 size, std::string caption, const std::string& icon,
                       engine::Color colour);

// The buttons' colours: the action the screen suggests, and the others.
// An on-off setting's slider from "Off" (0) to "On" (1), in the main colour, as one row's object.
engine::Slider& onOffSlider(engine::SceneObject& object, engine::Vec2 size);
engine::Color mainColour();
engine::Color quietColour();

}  // namespace screens

}  // namespace app
