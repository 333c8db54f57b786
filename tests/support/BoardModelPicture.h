#pragma once

#include <string>
#include <string_view>

#include "boardmodel/BoardModel.h"
#include "boardmodel/CellSet.h"

namespace testing_support {

// The board model of a board picture (see BoardPicture.h), so that tests of the model state boards
// literally. Fails the test on a bad picture and gives an empty model for it.
BoardModel boardModelOf(std::string_view picture);
// "row,column" of each cell, in the set's order, separated by spaces: "2,0 2,1".
std::string cellsText(const CellSet& cells);

}  // namespace testing_support
