#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class ObjectiveGamePlayMode;

// The short notice at the start of a score level that says which gear property matches on this board. The
// board ignores the player while it is up; it goes by itself after two seconds.
class BoardTypeBox : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.0f;
    // Longest line of the notice at its readable size; a longer text goes on two lines.
    static constexpr std::size_t kLineLength = 34;
    static std::string shownOnLines(std::string text);

    engine::Ref<engine::Label> boardTypeText;

    // The notice's text, chosen by the level's number: colours up to 10, numbers up to 20, both from 21.
    static std::string boardTypeTextFor(int levelNumber);
    // The level it stands over, handed by whoever opens it before its first frame.
    void setLevelNumber(int number) { levelNumber = number; }
    // The level whose board it holds.
    void setMode(ObjectiveGamePlayMode& mode);

protected:
    void onStart() override;
    void onDestroy() override;

private:
    engine::Routine closeLater();

    int levelNumber = 1;
    engine::Ref<ObjectiveGamePlayMode> gamePlayMode;
};
