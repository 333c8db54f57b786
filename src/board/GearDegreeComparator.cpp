/*
 * Subtracts x's degree from y's: degrees 5 and 2 give -3, so 5 sorts first.
 */
#include "board/GearDegreeComparator.h"

#include "board/Gear.h"

int GearDegreeComparator::Compare(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) {
    return y->getDegree() - x->getDegree();
}
