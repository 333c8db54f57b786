/*
 * Subtracts y's row from x's: rows 2 and 5 give -3, so row 2 sorts first.
 */
#include "board/GearComparator.h"

#include "board/Gear.h"

int GearComparator::Compare(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) {
    return x->getRow() - y->getRow();
}
