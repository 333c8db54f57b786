/*
 * Picks the wording by level band: up to 10 colours, 11 to 20 numbers, above 20 both.
 */
#include "levels/BoardTypeText.h"

std::string boardTypeTextFor(int levelNumber) {
    if (levelNumber <= 10) {
        return "Match Gear Colors to solve board!";
    }
    if (levelNumber <= 20) {
        return "Match Gear Numbers to solve board!";
    }
    return "Match both Gear Colors & Numbers to solve board!";
}
