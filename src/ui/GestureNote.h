#pragma once

#include <string>

#include "board/Control.h"
#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class BoardController;

// One short line over the board when the player uses the gesture that the level's control style ignores (a
// drag under touch control, a tap under drag control): which gesture this style takes and where to change it.
// It only shows; the game goes on exactly as without it.
class GestureNote : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Label> text;   // the gesture this style takes
    engine::Ref<engine::Label> where;  // where to change the style
    float secondsShown = 3.0f;

    static std::string lineFor(Control style);
    static constexpr const char* kWhereToChange = "The control style is changed in Settings.";
    void show(Control style);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void hide();

    engine::Ref<BoardController> controller;
};
