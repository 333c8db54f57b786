#pragma once

#include <string>

#include "board/Control.h"
#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class BoardController;

// A short note of two lines over the board's lowest rows, for a few seconds: what the game did not do and
// why. It says which gesture the level's control style takes when the player uses the one it ignores (a drag
// under touch control, a tap under drag control), and where to change it; and how to get more of a booster
// pressed with none left. It only shows; the game goes on exactly as without it.
class BoardNote : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Label> text;   // what happened: the gesture this style takes
    engine::Ref<engine::Label> where;  // what to do about it: where to change the style
    float secondsShown = 3.0f;

    static std::string lineFor(Control style);
    static constexpr const char* kWhereToChange = "The control style is changed in Settings.";
    void show(Control style);
    void say(const std::string& line, const std::string& second);
    static constexpr const char* kNoHammers = "No hammers left.";
    static constexpr const char* kNoMegaGears = "No mega gears left.";
    static constexpr const char* kHowToGetBoosters = "12 right answers in the daily quiz win boosters.";

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void hide();

    engine::Ref<BoardController> controller;
};
