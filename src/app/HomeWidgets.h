#pragma once

#include <string>

#include "app/ScreenWidgets.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class Resources;
}

namespace app {

// Small builders for the home screen's widgets. Sizes and positions are in canvas pixels: the home canvas is
// scaled so that its 1080 by 1920 pixels fill the screen.
namespace home {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;
// Canvas orders inside the home screen: the head marker over the map's buttons, the panels over both.
constexpr int kMapHeadOrder = 1;
constexpr int kPanelOrder = 2;

// A placed child and a label are built the same way on every screen.
using screens::child;
using screens::label;
// A plain colour (sprite absent) or a sprite; a blocking image keeps presses from what lies behind it.
engine::Image& image(engine::SceneObject& object, engine::Resources& resources, const std::string& sprite,
                     engine::Vec2 size, bool blocksPointer = false);
// A button with its caption.
engine::Button& button(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, std::string caption, engine::Color colour);
// A full-size panel that hides what lies under it and takes its presses; starts hidden.
engine::Ref<engine::SceneObject> panel(engine::SceneObject& parent, engine::Resources& resources,
                                       std::string name, engine::Vec2 size, engine::Color colour);

}  // namespace home

}  // namespace app
