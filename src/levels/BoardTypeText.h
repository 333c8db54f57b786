#pragma once

#include <string>

// What the level's board matches, in the words shown before it starts and on the objectives panel.
std::string boardTypeTextFor(int levelNumber);
