#include "ui/GuidedLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assist/ExhaustiveMoveSearch.h"
#include "board/BoardController.h"
#include "board/GearView.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "levels/PlayerPrefsManager.h"
#include "ui/BoardCells.h"

namespace {

// A standing swap, the farther apart the better (two neighbours only when no other swap stands), kept to the
// rows the sentence leaves in view.
std::optional<GuidedLevel::Swap> farSwap(const Board& board, int rows) {
    std::optional<GuidedLevel::Swap> best;
    int bestDistance = 0;
    for (int a = 0; a < rows * 8; ++a) {
        for (int b = a + 1; b < rows * 8; ++b) {
            const GuidedLevel::Swap swap{a / 8, a % 8, b / 8, b % 8};
            const int distance = std::abs(swap.rowA - swap.rowB) + std::abs(swap.columnA - swap.columnB);
            if (distance <= bestDistance) {
                continue;
            }
            if (ExhaustiveMoveSearch::stands(board, {swap.rowA, swap.columnA, swap.rowB, swap.columnB}, 3)) {
                best = swap;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace

bool GuidedLevel::guides(int levelNumber, int levelReached) {
    return (levelNumber == 1 || levelNumber == 11 || levelNumber == 21) && levelReached <= levelNumber;
}

std::string GuidedLevel::sentenceFor(int levelNumber, Control control) {
    const std::string gesture =
        control == Control::TOUCH ? "Tap one, then the other." : "Drag one onto the other.";
    const std::string group = levelNumber <= 10   ? "Three or more of one colour make a group."
                              : levelNumber <= 20 ? "Three or more of one number make a group."
                                                  : "Three of one colour and number make a group.";
    return "Any two gears swap, near or far:\n" + gesture + "\n" + group;
}

void GuidedLevel::onStart() {
    hide();
    active = guides(LevelManager::levelNumber, PlayerPrefsManager::level());
    if (!active) {
        return;
    }
    mode = world().findComponent<ObjectiveGamePlayMode>();
    if (auto* level = mode.get()) {
        style = level->getGameControl();
        movesAtStart = level->getCurrentMoves();
        level->onMoveUpdated.add(this, &GuidedLevel::onMoveUpdated);
        level->onMatchCompleted.add(this, &GuidedLevel::onMatchCompleted);
    }
}

void GuidedLevel::onMatchCompleted() {
    scanned = true;
}

void GuidedLevel::onDestroy() {
    if (auto* level = mode.get()) {
        level->onMoveUpdated.remove(this, &GuidedLevel::onMoveUpdated);
        level->onMatchCompleted.remove(this, &GuidedLevel::onMatchCompleted);
    }
}

void GuidedLevel::onMoveUpdated(int moves) {
    // The count is told again after some rescans without a move; only a change of it is a move.
    if (moves == movesAtStart) {
        return;
    }
    finished = true;
    hide();
}

bool GuidedLevel::gearsMoving() const {
    const auto views = world().findComponents<GearView>();
    return std::any_of(views.begin(), views.end(), [](const auto& view) { return view->isAnimating(); });
}

void GuidedLevel::hide() {
    if (auto* shown = panel.get()) {
        shown->setActive(false);
    }
    if (auto* tip = fingertip.get()) {
        tip->setActive(false);
    }
}

void GuidedLevel::onUpdate() {
    if (!active || finished) {
        return;
    }
    auto* level = mode.get();
    if (level == nullptr) {
        return;
    }
    if (!swap) {
        // Found once the board takes picks and stands still; read only, never held. A board without a move
        // (about to be reshuffled) is looked at again a second later.
        auto* controller = level->boardController.get();
        retryIn -= world().time().deltaTime();
        if (!scanned || !level->canClick || level->getIsAnimating() || controller == nullptr ||
            !controller->getBoard() || retryIn > 0 || gearsMoving()) {
            return;
        }
        swap = farSwap(*controller->getBoard(), 6);
        if (!swap) {
            swap = farSwap(*controller->getBoard(), 8);
        }
        if (!swap) {
            if (auto any = ExhaustiveMoveSearch::findMove(*controller->getBoard(), 3)) {
                swap = Swap{any->rowA, any->columnA, any->rowB, any->columnB};
            }
        }
        if (!swap) {
            retryIn = 1.0f;
            return;
        }
        if (auto* words = sentence.get()) {
            words->text = sentenceFor(LevelManager::levelNumber, style);
        }
        if (auto* shown = panel.get()) {
            shown->setActive(true);
        }
        elapsed = 0;
    }
    elapsed += world().time().deltaTime();
    placeFingertip(elapsed);
}

void GuidedLevel::placeFingertip(float seconds) {
    auto* tip = fingertip.get();
    if (tip == nullptr || !swap) {
        return;
    }
    const float t = std::fmod(seconds, kGestureSeconds) / kGestureSeconds;
    const engine::Vec3 from = boardCellCentre(swap->rowA, swap->columnA);
    const engine::Vec3 to = boardCellCentre(swap->rowB, swap->columnB);
    tip->setActive(true);
    if (style == Control::DRAG) {
        // Down on the first gear, along to the second, up; then a rest.
        const float along = std::clamp((t - 0.2f) / 0.45f, 0.0f, 1.0f);
        tip->setPosition(engine::Vec3::lerp(from, to, along));
        const float pressed = t < 0.8f ? 0.85f : 1.0f;
        tip->setLocalScale({pressed, pressed, 1});
        return;
    }
    // A tap on the first gear, then one on the second: each a press that shrinks and lifts.
    const bool second = t >= 0.5f;
    tip->setPosition(second ? to : from);
    const float local = second ? (t - 0.5f) * 2 : t * 2;
    const float scale = local > 0.3f && local < 0.5f ? 0.8f : 1.0f;
    tip->setLocalScale({scale, scale, 1});
}
