/*
 * Stores the result of a completed level and leads the player on from it. show does the recording,
 * so services must be set before it for the achievements to be checked; showBonus then adds the
 * bonus line and the score before it. The buttons go through exits, and nextLevel counts on from
 * the level that show remembered.
 */
#include "ui/GameCompletedUIHandler.h"

#include <string>

#include "achievements/AchievementManager.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "levels/PlayerPrefsManager.h"
#include "ui/LevelExit.h"
#include "ui/ResultScreen.h"

namespace {

// Shares its name with the member show, so calls from inside the class need the leading :: to
// reach it. A label that is not set is skipped.
void show(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* target = label.get()) {
        target->text = text;
    }
}

}  // namespace

void GameCompletedUIHandler::onCreate() {
    ResultScreen::enableJingle(object());
}

void GameCompletedUIHandler::onStart() {
    ResultScreen::playJingle(object());
    ResultScreen::askForInterstitial(services.adverts);
}

void GameCompletedUIHandler::show(int score, int level, LevelMode levelMode) {
    finalScore = score;
    ::show(levelText, "Level " + std::to_string(level));
    ::show(levelScoreText, "Score - " + std::to_string(score));

    // Read before writing, so the label gets the better of the two: with 900 stored, a score of
    // 1200 is saved and shown, while 700 leaves 900 in place.
    int high = loadHighScore(level, levelMode);
    if (high < score) {
        saveHighScore(score, level, levelMode);
        high = score;
    }

    calculateStars(level);

    // Progress only moves up: replaying level 5 with level 12 open changes nothing, while
    // completing level 12 opens 13. The last level opens none.
    if (level != kLastLevel && PlayerPrefsManager::level() < level + 1) {
        PlayerPrefsManager::setLevel(level + 1);
    }

    ::show(highScoreText, "High Score - " + std::to_string(high));
    currentLevel = level;

    if (auto* next = nextLevelButton.get()) {
        next->setActive(level < kLastLevel);
    }
}

void GameCompletedUIHandler::showBonus(int scoreBefore, int movesLeft, int secondsLeft, int bonus) {
    // Kept before the check for a bonus, so that getLevelScore is set even when there is none;
    // CompletedCelebration starts its count from it.
    levelScore = scoreBefore;
    if (bonus <= 0) {
        ::show(bonusText, "");
        return;
    }
    // Moves come first and seconds are named only when no move is left: 3 moves and a bonus of 300
    // give "3 moves left: +300".
    const std::string left = movesLeft >= 1
                                 ? std::to_string(movesLeft) + (movesLeft == 1 ? " move" : " moves")
                                 : std::to_string(secondsLeft) + (secondsLeft == 1 ? " second" : " seconds");
    ::show(bonusText, left + " left: +" + std::to_string(bonus));
}

int GameCompletedUIHandler::loadHighScore(int level, LevelMode levelMode) const {
    return engine::Engine::current().prefs().getInt(PlayerPrefsManager::highScoreKey(levelMode, level), 0);
}

void GameCompletedUIHandler::saveHighScore(int newHighScore, int level, LevelMode levelMode) {
    // The key joins mode and level, so each mode keeps its own record for the same level. The
    // write is unconditional; the comparison is made in show.
    engine::Engine::current().prefs().setInt(PlayerPrefsManager::highScoreKey(levelMode, level),
                                             newHighScore);
}

void GameCompletedUIHandler::calculateStars(int level) {
    // Stored before the achievements are checked, so that the check can count this level's stars.
    PlayerPrefsManager::setLevelStars(level, 3);
    if (auto* achievements = services.achievements.get()) {
        achievements->checkForStarsAchievements();
    }
}

void GameCompletedUIHandler::showStars(int /*level*/) {
    // The screen always shows three stars; there is nothing to choose.
}

void GameCompletedUIHandler::retryLevel() {
    // A level that cannot be started again keeps the screen, so that the player still has the way home.
    if (LevelExit::retry(exits)) {
        object().destroy();
    }
}

void GameCompletedUIHandler::goHome() {
    LevelExit::home(exits);
}

void GameCompletedUIHandler::nextLevel() {
    // show puts the button away on the last level; this check covers a call that arrives by
    // another way.
    if (currentLevel >= kLastLevel) {
        // The level map has no level past the last one to open.
        engine::logLine("level " + std::to_string(currentLevel) + " is the last level; going home");
        LevelExit::home(exits);
        return;
    }
    LevelExit::levelFromMap(exits, currentLevel + 1);
}
