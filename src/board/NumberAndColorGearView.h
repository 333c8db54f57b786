#pragma once

#include "board/GearView.h"

// The view of a colour-and-number gear.
class NumberAndColorGearView : public GearView {};
