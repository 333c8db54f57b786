#pragma once

#include "engine/Component.h"

namespace engine {

// The root of a group of widgets. Canvases bound to the camera draw in front of the scene; a higher sorting
// order draws (and takes the pointer) first.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool boundToCamera = true;
};

}  // namespace engine
