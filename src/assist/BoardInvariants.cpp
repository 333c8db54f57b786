/*
 * Compares the board with the move finder's index in both directions and lists each mismatch as
 * text. A pass over the cells checks the gears' presence, view and position and collects which
 * gears belong under which key. The index is then searched for entries the board does not account
 * for, and last the collected gears are looked up in the index. Gears are matched by address, so
 * an equal-looking gear does not count as the same one.
 */
#include "assist/BoardInvariants.h"

#include <algorithm>
#include <map>
#include <optional>

#include "assist/ResolverDataHolder.h"
#include "board/Board.h"
#include "board/Gear.h"
#include "boardmodel/GearType.h"

namespace {

std::string cellText(int row, int column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

// Names the cell the gear itself reports, which can differ from the one it was found in: "cell (2,
// 3) holds a gear 4/1 of (2, 4)".
std::string gearText(const Gear& gear) {
    return "gear " + std::to_string(gear.getNumber()) + "/" + std::to_string(gear.getSpriteIndex()) + " of " +
           cellText(gear.getRow(), gear.getColumn());
}

// Frozen and mega gears are never filed; asking a frozen gear for its keys would only fill the log.
std::optional<std::vector<std::string>> keysOf(const Gear& gear) {
    // A gear without keys is never expected in the index, so an entry that still holds it is
    // reported as not on the board under that key.
    if (gear.getGearType() == GearType::FROZEN_GEAR || gear.getGearType() == GearType::MEGA_GEAR) {
        return std::nullopt;
    }
    return gear.hashCode();
}

}  // namespace

std::vector<std::string> checkQuietBoard(const Board& board, const ResolverDataHolder& holder,
                                         bool canClick) {
    std::vector<std::string> violations;
    // A refusal of picks does not end the check; the cells and the index are still compared.
    if (!canClick) {
        violations.push_back("the board does not accept picks");
    }

    // Where each indexable gear of the board is expected, key by key.
    std::map<std::string, std::vector<const Gear*>> expected;
    for (int row = 0; row < board.getSize(); ++row) {
        for (int column = 0; column < board.getSize(); ++column) {
            auto gear = board.GetGear(row, column);
            if (!gear) {
                violations.push_back("cell " + cellText(row, column) + " is empty");
                continue;
            }
            if (!board.hasGear(row, column)) {
                violations.push_back("cell " + cellText(row, column) + " holds a gear whose view is gone");
            }
            // A gear with a wrong position or no view is still collected under its keys below, so
            // one fault does not also show up as an index mismatch.
            if (gear->getRow() != row || gear->getColumn() != column) {
                violations.push_back("cell " + cellText(row, column) + " holds a " + gearText(*gear));
            }
            if (auto keys = keysOf(*gear)) {
                for (const auto& key : *keys) {
                    expected[key].push_back(gear.get());
                }
            }
        }
    }

    const auto& map = holder.getMap();
    for (const auto& [key, gears] : map) {
        if (gears.empty()) {
            violations.push_back("key \"" + key + "\" is indexed without gears");
        }
        // For a key the board does not expect, this adds an empty list, so its gears are all
        // reported as strays. The last loop passes over such a list without effect.
        const auto& wanted = expected[key];
        for (std::size_t i = 0; i < gears.size(); ++i) {
            const Gear* gear = gears[i].get();
            if (gear == nullptr) {
                violations.push_back("key \"" + key + "\" holds an absent gear");
                continue;
            }
            // Only the entries before this one are searched, so the first occurrence passes and
            // each repeat is reported: A, B, A gives one violation, at the third entry.
            if (std::find(gears.begin(), gears.begin() + static_cast<std::ptrdiff_t>(i), gears[i]) !=
                gears.begin() + static_cast<std::ptrdiff_t>(i)) {
                violations.push_back("key \"" + key + "\" holds the " + gearText(*gear) + " twice");
            } else if (std::find(wanted.begin(), wanted.end(), gear) == wanted.end()) {
                violations.push_back("key \"" + key + "\" holds the " + gearText(*gear) +
                                     ", which is not on the board under that key");
            }
        }
    }
    for (const auto& [key, gears] : expected) {
        auto entry = map.find(key);
        for (const Gear* gear : gears) {
            // A key absent from the index counts as not holding the gear; the end test must come
            // first, as there is no entry to read then.
            const bool indexed =
                entry != map.end() && std::any_of(entry->second.begin(), entry->second.end(),
                                                  [gear](const auto& held) { return held.get() == gear; });
            if (!indexed) {
                violations.push_back("the " + gearText(*gear) + " is missing from key \"" + key + "\"");
            }
        }
    }
    return violations;
}
