/*
 * Shared opening steps of the result screens, each tolerating an absent component. enableJingle
 * has to run before playJingle, because playing looks only at whether the source is enabled and
 * not at the sound setting.
 */
#include "ui/ResultScreen.h"

#include "ads/AdsManager.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "levels/PlayerPrefsManager.h"

void ResultScreen::enableJingle(engine::SceneObject& screen) {
    if (auto jingle = screen.getComponent<engine::AudioSource>()) {
        jingle->setEnabled(PlayerPrefsManager::sound() == 1);
    }
}

void ResultScreen::playJingle(engine::SceneObject& screen) {
    if (auto jingle = screen.getComponent<engine::AudioSource>(); jingle && jingle->enabled()) {
        jingle->play();
    }
}

void ResultScreen::askForInterstitial(const engine::Ref<AdsManager>& adverts) {
    if (auto* ads = adverts.get()) {
        ads->ShowInterstitial();
    } else {
        engine::logLine("result screen: no adverts component, no interstitial asked for");
    }
}
