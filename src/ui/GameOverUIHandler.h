#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "ui/LevelExit.h"
#include "ui/RunServices.h"

// The level failed screen: the score reached (and the one needed), the lives left and the time to the next
// life, a retry while a life is held, the way home, and the daily math game when no life is left.
class GameOverUIHandler : public engine::Component {
public:
    static constexpr const char* kLivesFull = "Lives full: no life to wait for";
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> remainingLivesText;
    engine::Ref<engine::Label> nextLifeIn;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Image> nextLifeSlider;
    engine::Ref<engine::Button> playMiniGameBtn;
    engine::Ref<engine::Label> finalScoreText;

    void show(int level);
    // The score the level ended with and, when the level asked for one, the score it needed (0: none).
    void showScore(int score, int scoreToReach);
    // The lives held now; none without the lives component.
    int loadRemainingLives() const;

    void retryLevel();
    void goHome();
    void openMathGameBoard();
    // The session whose level ended here answers the buttons.
    void setExits(engine::Ref<LevelExits> levelExits) { exits = std::move(levelExits); }
    // Handed right after the screen is made, before it shows anything.
    void setServices(RunServices runServices) { services = std::move(runServices); }

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    engine::Ref<LevelExits> exits;
    RunServices services;
};
