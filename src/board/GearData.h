#pragma once

// One entry of a level's composition: a kind of special gear and how many of it the level may still generate.
class GearData {
public:
    GearData(int type, int count) : gearType(type), numToGenerate(count) {}

    int getGearType() const { return gearType; }
    int getNumberToGenerate() const { return numToGenerate; }
    // Counts down as gears are generated; there is no lower bound.
    void reduceNumberToGenerate() { --numToGenerate; }

private:
    int gearType;  // a GearType value, kept as the plain number of the level file
    int numToGenerate;
};
