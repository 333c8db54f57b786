#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"

// The screen after a won math quiz: pays the rewards (a life, and boosters for longer runs), shows the
// boosters won and offers the way home or another quiz. Built from the "MathBoardComplete" template.
class LifeCounter;
class TimeCounter;

class MathBoardCompleteUI : public engine::Component {
public:
    // A reward is drawn for every six correct answers beyond the first six.
    static constexpr int kAnswersPerReward = 6;
    // No more than this many of one booster kind per quiz.
    static constexpr int kMaxRewardPerKind = 2;

    // Handed by the quiz: the lives the won life goes to (without them it is stored directly), and the clock
    // that another quiz counts on.
    void setRun(engine::Ref<TimeCounter> secondsClock, engine::Ref<LifeCounter> lifeCounter) {
        clock = std::move(secondsClock);
        lives = std::move(lifeCounter);
    }
    // Grants and stores the rewards for this many correct answers, and fills the reward tiles.
    void show(int correctAnswers);
    void goHome();
    void retry();

    // Entry 0 shows the mega gears won, entry 1 the gear hammers; each sits two levels below its reward tile.
    std::vector<engine::Ref<engine::Label>> rewardCount;

private:
    engine::Ref<TimeCounter> clock;
    engine::Ref<LifeCounter> lives;
};
