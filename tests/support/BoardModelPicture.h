#pragma once

#include <string_view>

#include "boardmodel/BoardModel.h"

namespace testing_support {

// The board model of a board picture (see BoardPicture.h), so that tests of the model state boards
// literally. Fails the test on a bad picture and gives an empty model for it.
BoardModel boardModelOf(std::string_view picture);

}  // namespace testing_support
