/*
 * Picks a move as a casual player would, by rolling for each option whether it is noticed and then
 * taking one of the largest noticed. All chance comes from the shared random source, so the number
 * and order of draws affect every later result.
 */
#include "bot/CasualPlayer.h"

#include <algorithm>
#include <cstdlib>

CasualPlayer::CasualPlayer(Rules rules, engine::Random& random) : rules_(rules), random_(random) {}

float CasualPlayer::thinkingSeconds() {
    return rules_.thinkSecondsMin + (rules_.thinkSecondsMax - rules_.thinkSecondsMin) * random_.fraction();
}

bool CasualPlayer::notices(const Option& option) {
    // With the default rules a group of five is seen with a chance of 0.3 + 0.2 * 2 = 0.7; at
    // seven gears the sum passes 1.
    const float chance =
        option.megaGear ? rules_.noticeMegaGear
                        : rules_.noticeThree + rules_.noticePerGear * static_cast<float>(option.removed - 3);
    return random_.fraction() < chance;
}

std::optional<CasualPlayer::Option> CasualPlayer::largest(const std::vector<Option>& seen) {
    if (seen.empty()) {
        return std::nullopt;
    }
    const int most = std::max_element(seen.begin(), seen.end(), [](const Option& a, const Option& b) {
                         return a.removed < b.removed;
                     })->removed;
    std::vector<Option> best;
    std::copy_if(seen.begin(), seen.end(), std::back_inserter(best),
                 [most](const Option& option) { return option.removed == most; });
    // Ties are broken by a draw. The list holds at least the maximum itself, so it is never empty
    // here.
    return best[static_cast<std::size_t>(random_.range(0, static_cast<int>(best.size())))];
}

std::optional<CasualPlayer::Option> CasualPlayer::pick(const std::vector<Option>& options) {
    std::vector<Option> seen;
    for (const auto& option : options) {
        if (notices(option)) {
            seen.push_back(option);
        }
    }
    if (random_.fraction() < rules_.waitForHint) {
        return std::nullopt;
    }
    return largest(seen);
}

std::optional<CasualPlayer::Option> CasualPlayer::pickCarefully(const std::vector<Option>& options) {
    return largest(options);
}

// Cells 7 and 8 are not neighbours at size 8: they differ by one row and seven columns.
bool areNeighbours(int cellA, int cellB, int size) {
    const int rows = std::abs(cellA / size - cellB / size);
    const int columns = std::abs(cellA % size - cellB % size);
    return rows + columns == 1;
}
