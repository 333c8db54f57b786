/*
 * Builds the strip when a load succeeds, fits it to the main camera's view, and removes it on
 * destroy or before the next one is built.
 */
#include "ads/BannerView.h"

#include "ads/AdClient.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/World.h"

void BannerView::onLoaded() {
    removeStrip();
    auto& engine = engine::Engine::current();
    auto root = engine.resources().instantiate(AdClient::kBannerTemplate);
    if (!root) {
        return;
    }
    root->setSurvivesSceneLoad(true);
    float halfHeight = 5;
    engine::Vec3 centre;
    float screenWidth = kTemplateWidth;
    if (auto camera = engine::Camera::main(engine.world())) {
        halfHeight = camera->orthographicSize;
        centre = camera->object().position();
        screenWidth = camera->halfWidth() * 2;
    }
    // This is for the strip's centre: 5 - 0.5 / 2 = 4.75 puts its outer side exactly at 5.
    const float edge = halfHeight - kHeight / 2;
    root->setPosition({centre.x, centre.y + (position_ == AdPosition::TOP ? edge : -edge), 0});
    const float width = size_ == AdSize::SMART_BANNER ? screenWidth : kStandardWidth;
    // A standard strip is scaled by 3.2 / 5.625, about 0.57, in width alone.
    root->setLocalScale({width / kTemplateWidth, 1, 1});
    strip_ = root;
}

void BannerView::onDestroyed() {
    removeStrip();
}

void BannerView::removeStrip() {
    if (auto* strip = strip_.get()) {
        strip->destroy();
    }
    strip_.reset();
}
