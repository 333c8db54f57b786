#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Resources;
class SceneObject;
class Slider;
class Toggle;
}  // namespace engine

namespace app {

// The settings panel's second page: the volumes of music and sound, reduced motion and full screen. Each
// control stores its choice at once and puts it into effect; the page opens on what is stored.
class PlayerChoicesPanel : public engine::Component {
public:
    static constexpr const char* kName = "PlayerChoicesPanel";

    // Builds the page (hidden) under the home screen's root, and the button on the settings panel that opens
    // it.
    static void build(engine::SceneObject& root, engine::Resources& resources, engine::SceneObject& settings);

    engine::Ref<engine::Slider> musicVolume;
    engine::Ref<engine::Slider> soundVolume;
    engine::Ref<engine::Toggle> reduceMotion;
    engine::Ref<engine::Toggle> fullScreen;

protected:
    void onEnable() override;
};

}  // namespace app
