#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"

// The tile-swap demo's scene changer: loads scenes behind a fade to black and back, and returns to the scene
// "Menu" on Escape. One instance for the whole run; copies in later scenes remove themselves.
class GameManager : public engine::Component {
public:
    static constexpr const char* kMenuScene = "Menu";

    static inline engine::Ref<GameManager> instance;

    engine::Ref<engine::SceneObject> faderObj;
    engine::Ref<engine::Image> faderImg;
    bool gameOver = false;
    float fadeSpeed = 0.02f;

    void LoadScene(const std::string& sceneName);
    void ReloadScene();
    void ReturnToMenu();
    void ActivateScene();
    const std::string& CurrentSceneName() const { return currentScene; }
    // There is nothing to leave to on this platform.
    void ExitGame() {}
    bool returning() const { return isReturning; }

    engine::Routine FadeOut(engine::Ref<engine::SceneObject> faderObject, engine::Ref<engine::Image> fader);
    engine::Routine FadeIn(engine::Ref<engine::SceneObject> faderObject, engine::Ref<engine::Image> fader);
    engine::Routine Load(std::string sceneName);
    void OnLevelFinishedLoading(const engine::Scene& scene);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    engine::Color fadeTransparency{0, 0, 0, 0.04f};
    std::string currentScene;
    std::shared_ptr<engine::SceneLoad> async;
    bool isReturning = false;
};
