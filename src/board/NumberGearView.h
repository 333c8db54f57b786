#pragma once

#include "board/GearView.h"

// The view of a number gear.
class NumberGearView : public GearView {};
