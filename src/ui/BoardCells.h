#pragma once

#include "engine/Math.h"

// The scene point at the centre of a board cell, where its gear view stands: what the HUD draws over a gear
// is placed by it.
inline engine::Vec3 boardCellCentre(int row, int column) {
    constexpr float kFirstX = -2.08f;
    constexpr float kFirstY = -2.54f;
    constexpr float kCell = 0.6f;
    return {kFirstX + kCell * static_cast<float>(column), kFirstY + kCell * static_cast<float>(row), 0};
}
