#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Slider.h"
#include "gameplay/SecondsClock.h"
#include "ui/LevelExit.h"

class UIHandler;

// The pause screen over a level: holds the level's seconds clock while it is up, shows the music, sound and
// hint settings as sliders that act at once, and offers to resume or to go home.
class PauseUI : public engine::Component {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Slider> hintSlider;

    // The HUD that opened the screen; it switches the level's music.
    void setUIHandler(UIHandler& _uIHandler);

    void musicOn();
    void soundOn();
    void hintOn();
    void resume();
    // Drops the level in play without a result and goes back to the level map.
    void home();

    // A setting is stored as the slider's value truncated toward zero.
    static int settingOf(const engine::Slider& slider);

protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    // Holds or lets go the level's clock, the one the HUD was handed.
    void holdClock(bool held);

    engine::Ref<UIHandler> uIHandler;
    engine::Ref<SecondsClock> clock;
    engine::Ref<LevelExits> exits;
};
