#pragma once

#include <memory>

#include "ads/AdClient.h"
#include "ads/AdConfig.h"
#include "ads/AdEventArgs.h"
#include "ads/AdRequest.h"
#include "ads/BannerView.h"
#include "ads/InterstitialAd.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// The game's adverts: keeps one interstitial loading ahead of time, shows it when a result screen asks and
// replaces it two seconds later; can show a banner at the top of the screen. One instance for the whole run:
// put it on an object of the first scene with addComponent<AdsManager>(); copies in later scenes remove
// themselves. The identifiers come from the configuration "ads".
class AdsManager : public engine::Component {
public:
    // Absent until the first AdsManager has been created.
    static engine::Ref<AdsManager> getInstance() { return _instance; }

    AdRequest CreateAdRequest() const;
    void RequestInterstitial();
    // Shows the interstitial if it has loaded; either way a fresh one is requested two seconds later.
    void ShowInterstitial();
    void RequestBanner();

    void HandleInterstitialLoaded(Advert& sender, const AdEventArgs& args);
    void HandleInterstitialFailedToLoad(Advert& sender, const AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(Advert& sender, const AdEventArgs& args);
    void HandleInterstitialClosed(Advert& sender, const AdEventArgs& args);
    void HandleInterstitialLeftApplication(Advert& sender, const AdEventArgs& args);

    void HandleAdLoaded(Advert& sender, const AdEventArgs& args);
    void HandleAdFailedToLoad(Advert& sender, const AdFailedToLoadEventArgs& args);
    void HandleAdOpened(Advert& sender, const AdEventArgs& args);
    void HandleAdClosed(Advert& sender, const AdEventArgs& args);
    void HandleAdLeftApplication(Advert& sender, const AdEventArgs& args);

    // For the game's own checks and tests: what is current.
    const std::shared_ptr<InterstitialAd>& currentInterstitial() const { return interstitial; }
    const std::shared_ptr<BannerView>& currentBanner() const { return bannerView; }
    engine::Ref<AdClient> client() const { return client_; }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    engine::Ref<AdClient> client_;
    AdConfig config_;

    static inline engine::Ref<AdsManager> _instance;
};
