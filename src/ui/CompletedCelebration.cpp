/*
 * Animates the result screen from a single clock. onUpdate adds up the time, and showAt works out
 * star sizes, bonus line and counted score from the seconds alone, so a long frame skips ahead
 * without losing a step. The scores are read anew from the handler on the same object at each
 * call.
 */
#include "ui/CompletedCelebration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Time.h"
#include "engine/World.h"
#include "ui/GameCompletedUIHandler.h"

namespace {

// Grows past its size and settles back: 0 at the start, 1 at the end.
float popIn(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kOvershoot = 1.7f;
    const float u = t - 1;
    // At t = 0.5, u is -0.5 and the result 1 + 0.25 * 0.35 = 1.0875, already past full size.
    return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
}

}  // namespace

void CompletedCelebration::onStart() {
    handler = object().getComponent<GameCompletedUIHandler>();
    showAt(0);
}

void CompletedCelebration::onUpdate() {
    if (done) {
        return;
    }
    elapsed += world().time().deltaTime();
    showAt(elapsed);
}

void CompletedCelebration::showAt(float seconds) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (auto* star = stars[i].get()) {
            // With three stars the starts are 0.2, 0.5 and 0.8 seconds; the count then runs from
            // 1.1 to 2.1.
            const float start = kFirstStarAt + kStarSeconds * static_cast<float>(i);
            const float scale = std::max(0.0f, popIn((seconds - start) / kStarSeconds));
            star->setLocalScale({scale, scale, 1});
        }
    }
    const auto* result = handler.get();
    const int total = result != nullptr ? result->getFinalScore() : 0;
    // Until showBonus has been called the level score is -1, and the count stands still at the
    // total.
    const int from = result != nullptr && result->getLevelScore() >= 0 ? result->getLevelScore() : total;
    const float counted = std::clamp((seconds - countStartsAt()) / kCountSeconds, 0.0f, 1.0f);
    if (auto* bonus = bonusLine.get()) {
        bonus->setActive(seconds >= countStartsAt());
    }
    auto* label = countedScore.get();
    auto* own = result != nullptr ? result->levelScoreText.get() : nullptr;
    // Set before the return below, so finished also turns true when there is no label to count on.
    done = seconds >= countStartsAt() + kCountSeconds;
    if (label == nullptr || own == nullptr) {
        return;
    }
    const int shown = from + static_cast<int>(std::lround(static_cast<float>(total - from) * counted));
    label->text = "Score - " + std::to_string(shown);
    label->object().setActive(!done);
    own->object().setActive(done);
}
