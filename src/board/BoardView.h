/*
 * Keeps a shared handle on one sprite: the setter replaces it, the getter lends it by reference,
 * and it is null until first set.
 */
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Sprite.h"

// Holds the board's background sprite.
class BoardView : public engine::Component {
public:
    void setBackGround(std::shared_ptr<const engine::Sprite> bg) { background = std::move(bg); }
    const std::shared_ptr<const engine::Sprite>& getBackground() const { return background; }

private:
    std::shared_ptr<const engine::Sprite> background;
};
