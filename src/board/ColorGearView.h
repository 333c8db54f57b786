#pragma once

#include "board/GearView.h"

// The view of a colour gear.
class ColorGearView : public GearView {};
