/*
 * Takes a cell out of the mask and the ordered list together, so both agree.
 */
#include "boardmodel/CellSet.h"

#include <algorithm>

void CellSet::erase(int cell) {
    if (!contains(cell)) {
        return;
    }
    mask &= ~bit(cell);
    auto* last = std::remove(cells.data(), cells.data() + count, static_cast<std::uint8_t>(cell));
    count = static_cast<int>(last - cells.data());
}
