/*
 * Follows a single advert through its life: asked for, loaded or failed, shown once, closed or
 * destroyed. An InterstitialAd hands its load to the AdClient, which answers after a delay in game
 * time, so the tests step the engine to bring the answer about. A recorder listens to the advert
 * and keeps its events in order, and the tests compare that whole list, which also catches events
 * that should not have come.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdCard.h"
#include "ads/AdClient.h"
#include "ads/InterstitialAd.h"
#include "app/AdTemplates.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Writes down every event of an advert, in order.
struct Recorder {
    std::vector<std::string> events;

    // Must be called before the load is answered, since events raised earlier are not recorded.
    // The recorder's own address identifies it as the listener.
    void listen(Advert& ad) {
        ad.onAdLoaded.add(this, "loaded",
                          [this](Advert&, const AdEventArgs&) { events.push_back("loaded"); });
        ad.onAdFailedToLoad.add(this, "failed", [this](Advert&, const AdFailedToLoadEventArgs& args) {
            events.push_back("failed: " + args.message);
        });
        ad.onAdOpening.add(this, "opening",
                           [this](Advert&, const AdEventArgs&) { events.push_back("opening"); });
        ad.onAdClosed.add(this, "closed",
                          [this](Advert&, const AdEventArgs&) { events.push_back("closed"); });
    }
};

class AdClientLoads : public ::testing::Test {
protected:
    // The client is left uninitialised on purpose: each test picks its own configuration, and one
    // of them needs a client that never got any.
    AdClientLoads() {
        app::registerAdTemplates(test.engine().resources());
        client = &test.world().createObject("Client")->addComponent<AdClient>();
    }
    // The test holds the advert it gets back; the listeners are attached before the load can
    // start.
    std::shared_ptr<InterstitialAd> interstitial(const std::string& unit = "unit") {
        auto ad = std::make_shared<InterstitialAd>(client->ref<AdClient>(), unit);
        recorder.listen(*ad);
        return ad;
    }

    TestEngine test;
    AdClient* client = nullptr;
    Recorder recorder;
};

TEST_F(AdClientLoads, BeforeInitialisationEveryLoadFails) {
    auto ad = interstitial();
    ad->loadAd(AdRequest::Builder().build());
    // Even a load that is bound to fail reports nothing from inside the call. The failure arrives
    // later, the way a real answer would.
    EXPECT_TRUE(recorder.events.empty());
    test.stepSeconds(1.1f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"failed: " + std::string(AdClient::kNotInitialised)});
    EXPECT_EQ(ad->state(), Advert::State::Failed);
    EXPECT_FALSE(ad->show());
}

TEST_F(AdClientLoads, ALoadTakesTheDelayInGameTime) {
    client->initialize("app", {true, 3.0f});
    auto ad = interstitial();
    ad->loadAd(AdRequest::Builder().build());
    // The delay is set to 3 seconds, so the checks at 2.9 and 3.1 enclose the moment of the
    // answer.
    test.stepSeconds(2.9f);
    EXPECT_TRUE(recorder.events.empty());
    test.stepSeconds(0.2f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"loaded"});
}

TEST_F(AdClientLoads, AnEmptyUnitFails) {
    client->initialize("app", {});
    auto ad = interstitial("");
    ad->loadAd(AdRequest::Builder().build());
    test.stepSeconds(1.1f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"failed: " + std::string(AdClient::kNoUnit)});
}

TEST_F(AdClientLoads, ALoadAgainReplacesTheOneUnderWay) {
    client->initialize("app", {});
    auto ad = interstitial();
    ad->loadAd(AdRequest::Builder().build());
    test.stepSeconds(0.5f);
    // The second load starts half a second into the first. Stepping two more seconds is long
    // enough for both to be answered, so a single "loaded" shows that the first one was dropped.
    ad->loadAd(AdRequest::Builder().build());
    test.stepSeconds(2);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"loaded"});
}

TEST_F(AdClientLoads, ADestroyedAdvertEndsUnheard) {
    client->initialize("app", {});
    auto ad = interstitial();
    ad->loadAd(AdRequest::Builder().build());
    ad->destroy();
    test.stepSeconds(2);
    EXPECT_TRUE(recorder.events.empty());
    // Destroying is final: a later load on the same advert must not bring it back to life.
    ad->loadAd(AdRequest::Builder().build());
    test.stepSeconds(2);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(AdClientLoads, AnAdvertLetGoWhileLoadingIsSimplyForgotten) {
    client->initialize("app", {});
    // The only pointer held here is a temporary that is gone at the end of this statement. An
    // advert kept alive by its pending load would still report to the recorder.
    interstitial()->loadAd(AdRequest::Builder().build());
    test.stepSeconds(2);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(AdClientLoads, AnInterstitialIsShownOnce) {
    client->initialize("app", {});
    auto ad = interstitial();
    ad->loadAd(AdRequest::Builder().build());
    test.stepSeconds(1.1f);
    ASSERT_TRUE(ad->show());
    // Refused while the card is still up, and again below once it has been closed. Neither refusal
    // may raise an event, as the exact list of three shows.
    EXPECT_FALSE(ad->show());
    ad->card()->getComponent<AdCard>()->close();
    EXPECT_FALSE(ad->show());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(test.world().findComponents<AdCard>().size(), 0u);
}

// The load itself needs no template, so the advert does become loaded; only showing it fails, with
// a line in the log and a false result.
TEST(AdClientAlone, WithoutItsTemplateTheAdvertIsNotShown) {
    TestEngine bare;
    auto& bareClient = bare.world().createObject("Client")->addComponent<AdClient>();
    bareClient.initialize("app", {});
    auto ad = std::make_shared<InterstitialAd>(bareClient.ref<AdClient>(), "unit");
    ad->loadAd(AdRequest::Builder().build());
    bare.stepSeconds(1.1f);
    ASSERT_TRUE(ad->isLoaded());
    EXPECT_FALSE(ad->show());
    EXPECT_TRUE(bare.log().contains("resource template not found: \"HouseInterstitial\""));
}

}  // namespace
