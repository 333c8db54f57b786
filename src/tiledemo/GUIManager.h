#pragma once

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

// The tile-swap demo's score labels and its game-over panel with the stored best score ("HighScore").
class GUIManager : public engine::Component {
public:
    static inline engine::Ref<GUIManager> instance;

    void GameOver();
    // A swap that cleared tiles is one move; every cleared tile, cascades included, scores 10.
    void countMove();
    void addClearedTiles(int tiles);
    int getScore() const { return score; }
    int getMoves() const { return moves; }

    engine::Ref<engine::SceneObject> gameOverPanel;
    engine::Ref<engine::Label> yourScoreTxt;
    engine::Ref<engine::Label> highScoreTxt;
    engine::Ref<engine::Label> scoreTxt;
    engine::Ref<engine::Label> moveCounterTxt;

protected:
    void onCreate() override;

private:
    void showCounters();

    int score = 0;
    int moves = 0;
};
