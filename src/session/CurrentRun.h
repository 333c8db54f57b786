#pragma once

#include "ui/RunServices.h"

// The run's single instances as they stand now: the one place that reads them.
RunServices currentRun();
