#include "ui/GameOverUIHandler.h"

#include <string>

#include "engine/SceneObject.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "ui/LevelExit.h"
#include "ui/ResultScreen.h"

namespace {

void show(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* target = label.get()) {
        target->text = text;
    }
}

}  // namespace

void GameOverUIHandler::onCreate() {
    ResultScreen::enableJingle(object());
}

void GameOverUIHandler::show(int level) {
    ::show(levelText, "Level " + std::to_string(level));
}

void GameOverUIHandler::showScore(int score, int scoreToReach) {
    std::string text = "Score " + std::to_string(score);
    if (scoreToReach > 0) {
        text += " of " + std::to_string(scoreToReach);
        // How far the player ended from the target.
        if (score < scoreToReach) {
            text += ", " + std::to_string(scoreToReach - score) + " short";
        }
    }
    ::show(finalScoreText, text);
}

int GameOverUIHandler::loadRemainingLives() const {
    auto* counter = services.lives.get();
    return counter != nullptr ? counter->lives() : 0;
}

void GameOverUIHandler::onStart() {
    // By now the failed level's life has been taken.
    ResultScreen::playJingle(object());
    ResultScreen::askForInterstitial(services.adverts);
    if (loadRemainingLives() >= 1) {
        if (auto* miniGame = playMiniGameBtn.get()) {
            miniGame->object().setActive(false);
        }
        return;
    }
    if (auto* miniGame = playMiniGameBtn.get()) {
        miniGame->interactable = PlayerPrefsManager::canPlayMathBoard();
    }
    if (auto* retry = retryButton.get()) {
        retry->interactable = false;
    }
}

void GameOverUIHandler::onUpdate() {
    const int lives = loadRemainingLives();
    ::show(remainingLivesText, "Remaining Lives: " + std::to_string(lives));
    if (auto* counter = services.lives.get()) {
        // At full lives no life is on its way and the refill clock stands still: say so rather than show a
        // countdown that never moves.
        ::show(nextLifeIn, counter->lives() >= LifeCounter::maxLives
                               ? std::string(kLivesFull)
                               : "Next Life In: " + counter->showLifeTimeInMin());
        if (auto* fill = nextLifeSlider.get()) {
            fill->fillAmount = counter->lifeFillSliderRatio();
        }
    }
    // A life that refills while the screen is open makes the level playable again.
    if (auto* retry = retryButton.get(); retry != nullptr && lives >= 1 && !retry->interactable) {
        retry->interactable = true;
    }
}

void GameOverUIHandler::retryLevel() {
    if (loadRemainingLives() < 1) {
        return;
    }
    // A level that cannot be started again keeps the screen, so that the player still has the way home.
    if (LevelExit::retry(exits)) {
        object().destroy();
    }
}

void GameOverUIHandler::goHome() {
    LevelExit::home(exits);
}

void GameOverUIHandler::openMathGameBoard() {
    LevelExit::mathQuiz(exits);
}
