#pragma once

#include "board/ChangingGearView.h"

// The view of a number-change gear: shakes when its gear changes and passes completed moves on to it.
class NumberChangeGearView : public ChangingGearView {};
