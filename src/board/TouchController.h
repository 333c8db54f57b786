#pragma once

#include "engine/Component.h"

// Marks the board scene's touch handler; the gear views take the touches themselves.
class TouchController : public engine::Component {};
