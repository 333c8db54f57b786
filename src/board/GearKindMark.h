#pragma once

#include "engine/Component.h"

// Marks a special gear's template; it has no behaviour of its own.
class GearKindMark : public engine::Component {};
