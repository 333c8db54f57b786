/*
 * Sets up the advertising client and keeps at most one current interstitial and one current
 * banner. onStart adds the client, reads the configuration and schedules the first interstitial
 * request; ShowInterstitial schedules the next. Each request destroys the advert it replaces,
 * builds a new one from the client and the configured unit, attaches the handlers and starts the
 * load. The handlers only write log lines.
 */
#include "ads/AdsManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/SingleInstance.h"

namespace {

constexpr float kFirstRequestDelay = 5.0f;
constexpr float kReplaceDelay = 2.0f;

}  // namespace

void AdsManager::onCreate() {
    // The operation is defined only when the claim succeeds. Its name must match the text given to
    // invoke in onStart and ShowInterstitial.
    if (engine::claimSingleInstance(_instance, *this)) {
        defineOperation("RequestInterstitial", [this] { RequestInterstitial(); });
    }
}

void AdsManager::onStart() {
    auto& client = object().addComponent<AdClient>();
    // Both adverts are built with this reference, so it has to be set before the first request
    // runs.
    client_ = client.ref<AdClient>();
    client.setiOSAppPauseOnBackground(true);
    // A missing or broken configuration leaves the client uninitialised: every load then fails with the
    // client's message and the game goes on without adverts.
    if (auto text = engine::Engine::current().resources().text(AdConfig::kResourceName)) {
        std::string error;
        if (auto config = AdConfig::parse(*text, error)) {
            config_ = std::move(*config);
            // AdConfig::parse refuses an empty identifier, so the client counts as initialised
            // after this call.
            client.initialize(config_.applicationId, {config_.online, config_.loadDelaySeconds});
        } else {
            engine::logError("the advert configuration \"ads\" cannot be used (" + error + "); no adverts");
        }
    }
    // Scheduled whether or not a configuration was read. Without one the request still runs, and
    // its failure arrives through HandleInterstitialFailedToLoad.
    invoke("RequestInterstitial", kFirstRequestDelay);
}

void AdsManager::onDestroy() {
    // Either pointer may still be null, as an advert exists only after its first request.
    if (interstitial) {
        interstitial->destroy();
    }
    if (bannerView) {
        bannerView->destroy();
    }
}

// Interstitials and banners load with the same settings; each call builds a new request.
AdRequest AdsManager::CreateAdRequest() const {
    return AdRequest::Builder()
        .addKeyword("game")
        .tagForChildDirectedTreatment(true)
        .addExtra("color_bg", "9B30FF")
        .build();
}

void AdsManager::RequestInterstitial() {
    // The old advert is destroyed explicitly before its pointer is overwritten, as the assignment
    // alone would only drop this reference to it.
    if (interstitial) {
        interstitial->destroy();
    }
    interstitial = std::make_shared<InterstitialAd>(client_, config_.interstitialUnitId);
    // The handlers are attached before loadAd, so they are in place for whatever the load reports.
    interstitial->onAdLoaded.add(this, &AdsManager::HandleInterstitialLoaded);
    interstitial->onAdFailedToLoad.add(this, &AdsManager::HandleInterstitialFailedToLoad);
    interstitial->onAdOpening.add(this, &AdsManager::HandleInterstitialOpened);
    interstitial->onAdClosed.add(this, &AdsManager::HandleInterstitialClosed);
    interstitial->onAdLeavingApplication.add(this, &AdsManager::HandleInterstitialLeftApplication);
    interstitial->loadAd(CreateAdRequest());
}

void AdsManager::ShowInterstitial() {
    // The null test comes first because this may be called before the first delayed request has
    // made an advert.
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
    } else {
        engine::logLine("Interstitial is not ready yet");
    }
    // Runs after both branches, so a new interstitial is requested even when none was ready to
    // show.
    invoke("RequestInterstitial", kReplaceDelay);
}

// onStart does not schedule a banner, so one appears only through a call to this method. Calling
// it again replaces the current banner.
void AdsManager::RequestBanner() {
    if (bannerView) {
        bannerView->destroy();
    }
    bannerView =
        std::make_shared<BannerView>(client_, config_.bannerUnitId, AdSize::SMART_BANNER, AdPosition::TOP);
    bannerView->onAdLoaded.add(this, &AdsManager::HandleAdLoaded);
    bannerView->onAdFailedToLoad.add(this, &AdsManager::HandleAdFailedToLoad);
    bannerView->onAdOpening.add(this, &AdsManager::HandleAdOpened);
    bannerView->onAdClosed.add(this, &AdsManager::HandleAdClosed);
    bannerView->onAdLeavingApplication.add(this, &AdsManager::HandleAdLeftApplication);
    bannerView->loadAd(CreateAdRequest());
}

void AdsManager::HandleInterstitialLoaded(Advert&, const AdEventArgs&) {
    engine::logLine("HandleInterstitialLoaded event received");
}
// A failed load is logged with the client's message; no new request is made from here. The next
// one comes with ShowInterstitial.
void AdsManager::HandleInterstitialFailedToLoad(Advert&, const AdFailedToLoadEventArgs& args) {
    engine::logLine("HandleInterstitialFailedToLoad event received with message: " + args.message);
}
void AdsManager::HandleInterstitialOpened(Advert&, const AdEventArgs&) {
    engine::logLine("HandleInterstitialOpened event received");
}
void AdsManager::HandleInterstitialClosed(Advert&, const AdEventArgs&) {
    engine::logLine("HandleInterstitialClosed event received");
}
void AdsManager::HandleInterstitialLeftApplication(Advert&, const AdEventArgs&) {
    engine::logLine("HandleInterstitialLeftApplication event received");
}

void AdsManager::HandleAdLoaded(Advert&, const AdEventArgs&) {
    engine::logLine("HandleAdLoaded event received");
}
// The logged name differs from the method's: look for HandleFailedToReceiveAd when searching the
// log for banner failures.
void AdsManager::HandleAdFailedToLoad(Advert&, const AdFailedToLoadEventArgs& args) {
    engine::logLine("HandleFailedToReceiveAd event received with message: " + args.message);
}
void AdsManager::HandleAdOpened(Advert&, const AdEventArgs&) {
    engine::logLine("HandleAdOpened event received");
}
void AdsManager::HandleAdClosed(Advert&, const AdEventArgs&) {
    engine::logLine("HandleAdClosed event received");
}
void AdsManager::HandleAdLeftApplication(Advert&, const AdEventArgs&) {
    engine::logLine("HandleAdLeftApplication event received");
}
