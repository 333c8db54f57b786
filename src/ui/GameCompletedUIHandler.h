#pragma once

#include "board/LevelMode.h"
#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "ui/LevelExit.h"
#include "ui/RunServices.h"

// The level completed screen: records the level's result (high score, three stars, the next level unlocked,
// the stars achievements) as soon as it is shown, and offers a retry, the way home and the next level.
class GameCompletedUIHandler : public engine::Component {
public:
    // The last level of the game; its screen has no next level to offer.
    static constexpr int kLastLevel = 30;

    engine::Ref<engine::Label> levelScoreText;
    engine::Ref<engine::Label> highScoreText;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> nextTarget;
    // Optional: the end-of-level bonus on a line of its own.
    engine::Ref<engine::Label> bonusText;
    // The next-level button's object, put away on the last level.
    engine::Ref<engine::SceneObject> nextLevelButton;

    // Shows and stores the result; the score includes the end-of-level bonus.
    void show(int score, int level, LevelMode levelMode);
    // What the bonus added to the level's score: the moves or seconds left, turned into points. Only shows.
    void showBonus(int levelScore, int movesLeft, int secondsLeft, int bonus);
    // The score as the level ended, before the bonus; -1 until showBonus.
    int getLevelScore() const { return levelScore; }
    int getFinalScore() const { return finalScore; }
    // The stored best score of the level in that mode, 0 if none.
    int loadHighScore(int level, LevelMode levelMode) const;
    void saveHighScore(int newHighScore, int level, LevelMode levelMode);
    // Every completed level earns three stars.
    void calculateStars(int level);
    void showStars(int level);

    void retryLevel();
    void goHome();
    void nextLevel();

    int getCurrentLevel() const { return currentLevel; }
    // The session whose level ended here answers the buttons.
    void setExits(engine::Ref<LevelExits> levelExits) { exits = std::move(levelExits); }
    // Handed right after the screen is made, before it shows anything.
    void setServices(RunServices runServices) { services = std::move(runServices); }

protected:
    void onCreate() override;
    void onStart() override;

private:
    int currentLevel = 0;
    int levelScore = -1;
    int finalScore = 0;
    engine::Ref<LevelExits> exits;
    RunServices services;
};
