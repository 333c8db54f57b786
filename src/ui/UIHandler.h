#pragma once

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "gameplay/SecondsClock.h"
#include "ui/LevelExit.h"

class ExpressionsManager;
class ObjectiveGamePlayMode;
class ObjectivesPanel;

// The heads-up display over the board while a level is played: score, level, target or per-kind objectives,
// moves or seconds left, the two boosters with their stock and the pause button. It follows the game-play
// mode's events and hands the player's booster presses to it.
class UIHandler : public engine::Component {
public:
    engine::Ref<engine::Label> scoreText;
    engine::Ref<engine::Label> levelNum;
    engine::Ref<engine::Label> targetText;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Label> moveTimeHeadingText;
    engine::Ref<engine::Label> moveTimeText;
    // Optional: under the counter of a level with both limits, the moves left, while the counter itself
    // shows the seconds (one number taking both would jump between them).
    engine::Ref<engine::Label> secondLimitText;
    engine::Ref<engine::Label> megaGearCount;
    engine::Ref<engine::Label> gearHammerCount;

private:
    engine::Ref<ObjectiveGamePlayMode> gamePlayMode;
    engine::Ref<ExpressionsManager> expressionsManager;

public:
    engine::Ref<engine::SceneObject> megaGearPanel;
    engine::Ref<engine::Button> megaGearBtn;
    engine::Ref<engine::Button> gearHammerBtn;
    engine::Ref<ObjectivesPanel> objectivesPanel;
    engine::Ref<engine::SceneObject> targetContainer;

    // The level's music plays exactly while the music setting is 1.
    void checkMusic();
    void setObjectiveGamePlayMode(ObjectiveGamePlayMode& objectiveGamePlayMode);
    void showLevelNumber(int levelNumber);
    // Handed by the level session: the level's clock, which the pause screen holds, and the ways out.
    void setSecondsClock(engine::Ref<SecondsClock> clock) { secondsClock = std::move(clock); }
    void setExits(engine::Ref<LevelExits> levelExits) { exits = std::move(levelExits); }
    engine::Ref<SecondsClock> getSecondsClock() const { return secondsClock; }
    engine::Ref<LevelExits> getExits() const { return exits; }
    void setTargetText(int scoreToReach);
    void enableMovesUI();
    void enableTimerUI();
    void setMoves(int moves);
    void setTime(int time);
    void updateScore(int score);
    void updateMoves(int moves);
    void updateTime(int time);
    void useGearHammer();
    void useMegaGear();
    void openMegaGearSelectPanel();
    void openPause();

    // Absent until wired, and once the level has gone.
    engine::Ref<ObjectiveGamePlayMode> getGamePlayMode() const { return gamePlayMode; }
    engine::Ref<ExpressionsManager> getExpressionsManager() const { return expressionsManager; }

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Which counters the level shows, so that hiding and showing the HUD again keeps them all running.
    bool showsMoves = false;
    bool showsTime = false;
    bool listening = false;
    engine::Ref<SecondsClock> secondsClock;
    engine::Ref<LevelExits> exits;

    // The moves go to the line under the counter once the counter shows the time.
    bool movesBelow() const { return showsMoves && showsTime && secondLimitText; }
    void showMoves(int moves);
};
