#pragma once

#include "engine/Math.h"

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

class LevelMap;

namespace app {

// The level map panel of the home screen: the scroll view over the long map, thirty level buttons along a
// winding path, the paths between them with the head's waypoints, the head marker and the top bar.
constexpr int kMapLevels = 30;

// Where a level's button stands in the map content, in canvas pixels: the scroll stop of each level shows it
// a little below the middle of the view.
engine::Vec2 levelButtonPosition(int levelNumber);

// Builds the panel under parent (hidden) and wires its parts into the map.
void buildLevelMapPanel(engine::SceneObject& parent, engine::Resources& resources, LevelMap& map);

}  // namespace app
