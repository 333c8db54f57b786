#pragma once

namespace testing_support {

// Puts the state of the level being played, which starting a level changes for the whole program, back to how
// the program starts: a number level of target mode, level 1 and tap control.
void resetCurrentLevel();

}  // namespace testing_support
