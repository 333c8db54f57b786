#pragma once

#include "board/GearView.h"

// The view of a frozen gear (the ice is in its template).
class FrozenGearView : public GearView {};
