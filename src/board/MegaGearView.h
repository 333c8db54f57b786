#pragma once

#include "board/GearView.h"

// The view of a mega gear.
class MegaGearView : public GearView {};
