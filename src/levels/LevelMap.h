#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/Control.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"

class MoveLevelHead;
class ObjectivesPanel;

// The home screen: the main panel and the scrollable level map. Unlocks the level buttons up to the stored
// progress, scrolls to a level and places or walks the head marker, starts a level (or refuses without
// lives), opens the daily math game, keeps the settings and answers the back key. On creation it carries out
// the request (a HomeRequest) that the load of its scene carries from a result screen.
class LevelMap : public engine::Component {
public:
    // Where the head stands above its level button, in map units.
    static constexpr float kHeadHeight = 157.0f;

    // The lives held now, as the map's start of a level reads them.
    static int livesLeft();

    // Set up by the scene, as the screen's layout wires them.
    engine::Ref<engine::SceneObject> oldBG;
    engine::Ref<engine::SceneObject> levelMapHead;
    // Index 0 is level 1; filled from levelsParent's buttons when left empty.
    std::vector<engine::Ref<engine::Button>> levelBtns;
    engine::Ref<engine::SceneObject> levelsParent;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Slider> hintSlider;
    engine::Ref<ObjectivesPanel> objectivesPanel;
    engine::Ref<engine::Toggle> dragToggle;
    engine::Ref<engine::Toggle> touchToggle;
    engine::Ref<engine::ScrollView> levelMapScrollRect;
    engine::Ref<MoveLevelHead> moveLevelHead;
    engine::Ref<engine::SceneObject> levelMap;
    engine::Ref<engine::SceneObject> mainPanel;
    engine::Ref<engine::SceneObject> popupPanel;
    engine::Ref<engine::Label> popupText;

    Control gameControl = Control::TOUCH;
    int levelNoToPlay = 0;
    // Screens over the map that answer the back key themselves (a level's pause, the question whether to
    // quit) say so by answering true; otherwise the map goes back to the main panel.
    std::function<bool()> answerBackKeyFirst;
    // Opens the math quiz over this screen, handing it the run's clock and lives; handed down by the home
    // scene. Without it the quiz's template is made here, with no clock to count on.
    std::function<void()> mathQuizOpener;

    // The scroll position (y of the map content) that shows the level with this index (level number - 1).
    static float scrollPositionFor(int levelNo);

    void openLevelMap();
    void openLevelMapFromStart(int currentLevel);
    void resetLevelHead(engine::SceneObject& headParent, int levelNo, bool fromStart);
    void openLevel(int levelNo);
    // False, with nothing hidden, when the level could not be launched.
    bool openGameLevel();
    void openMathGameBoard();
    void openSettings();
    void soundOn(const engine::Slider& slider);
    void musicOn(const engine::Slider& slider);
    void hintOn(const engine::Slider& slider);
    void checkMusic();
    void ToggleTouchControl(const engine::Toggle& toggle);
    void ToggleDragControl(const engine::Toggle& toggle);
    void openPopup(const std::string& message);
    // Puts the objectives panel away without starting its level; the level it read is forgotten.
    void closeObjectivesPanel();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void fillLevelButtons();
    void unlockLevelButtons();
    // The canvases of this screen and of the background stop drawing and taking touches, and the music stops.
    void hideScreen();
};
