#pragma once

#include "board/ChangingGearView.h"

// The view of a colour-change gear: shakes when its gear changes and passes completed moves on to it.
class ColorChangeGearView : public ChangingGearView {};
