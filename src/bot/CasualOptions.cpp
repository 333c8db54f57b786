#include "bot/CasualOptions.h"

#include <algorithm>

namespace {

bool isMega(const BoardSnapshot& snapshot, int cell) {
    const int size = snapshot.getSize();
    return snapshot.at(cell / size, cell % size).type == GearType::MEGA_GEAR;
}

void addSwaps(const BoardSnapshot& snapshot, const CasualBoardView& view, bool onlySelected,
              std::vector<CasualPlayer::Option>& options) {
    const int size = snapshot.getSize();
    const int cells = size * size;
    for (int a = 0; a < cells; ++a) {
        if ((onlySelected && a != view.selected) || isMega(snapshot, a)) {
            continue;
        }
        for (int b : {a - size, a + 1, a + size, a - 1}) {
            if (b < 0 || b >= cells || !areNeighbours(a, b, size) ||
                (view.control == Control::TOUCH && isMega(snapshot, b)) ||
                std::find(view.failedMoves.begin(), view.failedMoves.end(), std::pair{a, b}) !=
                    view.failedMoves.end()) {
                continue;
            }
            const auto outcome =
                snapshot.trySwap(a / size, a % size, b / size, b % size, view.threshold, view.megaThreshold);
            if (outcome.stands) {
                options.push_back({a, b, false, outcome.removed});
            }
        }
    }
}

}  // namespace

std::vector<CasualPlayer::Option> casualOptions(const BoardSnapshot& snapshot, const CasualBoardView& view) {
    std::vector<CasualPlayer::Option> options;
    const int size = snapshot.getSize();
    // Under DRAG a tap on a mega gear only counts with nothing selected.
    const bool tapsCount = view.control == Control::TOUCH || view.nothingSelected;
    for (int cell = 0; cell < size * size; ++cell) {
        if (tapsCount && isMega(snapshot, cell)) {
            options.push_back({cell, cell, true, snapshot.tryMegaGear(cell / size, cell % size).removed});
        }
    }
    if (view.selected >= 0 && view.control == Control::TOUCH) {
        addSwaps(snapshot, view, true, options);
        if (!options.empty()) {
            return options;
        }
    }
    addSwaps(snapshot, view, false, options);
    return options;
}
