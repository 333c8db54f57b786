#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game as the options say and answers the process's exit status.
int runGame(const Options& options);

}  // namespace app
