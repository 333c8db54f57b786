#pragma once

#include "board/Gear.h"

// What the colour-change and number-change gears share: they count completed moves and, every third one,
// shake and take a new random value, telling the controller before and after so that the board scans again.
class ChangingGear : public Gear {
public:
    using Gear::Gear;

    bool doesMatch(const Gear& gear) const override;
    void onMoveCompleted() override;
    std::optional<std::vector<std::string>> hashCode() const override;
    // The completed moves counted since the last change.
    int movesCounted() const { return numberOfMovesMade; }

protected:
    // Takes the new value; it may equal the old one.
    virtual void takeNewValue() = 0;

private:
    int numberOfMovesToChange = 3;
    int numberOfMovesMade = 0;
};
