#pragma once

namespace testing_support {

// Puts the state of the level being played, which starting a level changes for the whole program, back to how
// the program starts: a number level of target mode, level 1, tap control, and a board that takes no picks.
void resetCurrentLevel();

}  // namespace testing_support
