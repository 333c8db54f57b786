/*
 * Models a player who overlooks moves: each option is noticed by chance, and the largest noticed
 * one is played. thinkingSeconds draws the looking time that the next pick uses, so it belongs
 * before pick; until then the rules' lookSeconds applies.
 */
#include "bot/CasualPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CasualPlayer::CasualPlayer(Rules rules, engine::Random& random)
    : rules_(rules), random_(random), lookedFor_(rules.lookSeconds) {}

float CasualPlayer::thinkingSeconds() {
    lookedFor_ =
        rules_.thinkSecondsMin + (rules_.thinkSecondsMax - rules_.thinkSecondsMin) * random_.fraction();
    return lookedFor_;
}

float CasualPlayer::noticeChance(const Option& option, float seconds) const {
    float chance = rules_.noticeMegaGear;
    if (!option.megaGear) {
        const float striking =
            rules_.noticeThree + rules_.noticePerGear * static_cast<float>(option.removed - 3);
        const int apart = cellDistance(option.cellA, option.cellB);
        chance = striking * std::pow(rules_.nearness, static_cast<float>(std::max(apart - 1, 0)));
    }
    chance = std::clamp(chance, 0.0f, 1.0f);
    // A certain option stays certain even with no time to look, and a lookSeconds of 0 never
    // reaches the division.
    if (chance >= 1.0f || rules_.lookSeconds <= 0) {
        return chance;
    }
    // The chance holds for one lookSeconds and compounds with time: 0.5 becomes 0.75 after twice
    // as long.
    return 1.0f - std::pow(1.0f - chance, std::max(seconds, 0.0f) / rules_.lookSeconds);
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
    // Equal options are settled by a random draw, not by list order.
    return best[static_cast<std::size_t>(random_.range(0, static_cast<int>(best.size())))];
}

std::optional<CasualPlayer::Option> CasualPlayer::pick(const std::vector<Option>& options) {
    std::vector<Option> seen;
    for (const auto& option : options) {
        // An empty answer means nothing was noticed, though moves may exist.
        if (random_.fraction() < noticeChance(option, lookedFor_)) {
            seen.push_back(option);
        }
    }
    return largest(seen);
}

std::optional<CasualPlayer::Option> CasualPlayer::pickCarefully(const std::vector<Option>& options) {
    return largest(options);
}

int cellDistance(int cellA, int cellB, int size) {
    return std::max(std::abs(cellA / size - cellB / size), std::abs(cellA % size - cellB % size));
}

bool areNeighbours(int cellA, int cellB, int size) {
    const int rows = std::abs(cellA / size - cellB / size);
    const int columns = std::abs(cellA % size - cellB % size);
    // Cells 7 and 8 on a board 8 wide are a row and seven columns apart, so not neighbours.
    return rows + columns == 1;
}
