/*
 * Runs the AdsManager against its client in game time and judges it mainly by the lines it logs.
 * The manager reads its configuration from the "ads" text, requests an interstitial five seconds
 * after it starts, and after each show request, successful or not, asks for a fresh one two
 * seconds later. With the usual load delay of one second, the first advert is ready six seconds
 * after the start, which is why so many tests step 6.1 seconds first. Other tests cover banners,
 * unusable configurations, scene changes and a second manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "app/AdTemplates.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// These lines must match the manager's log text exactly, since the tests count whole lines; a
// reworded message would read as an event that never happened.
constexpr const char* kNotReady = "Interstitial is not ready yet";
constexpr const char* kLoaded = "HandleInterstitialLoaded event received";
constexpr const char* kOpened = "HandleInterstitialOpened event received";
constexpr const char* kClosed = "HandleInterstitialClosed event received";
constexpr const char* kFailedPrefix = "HandleInterstitialFailedToLoad event received with message: ";

// All three identifiers begin with "test-", which lets a single search of the log find a leak of
// any one of them.
std::string config(bool online, float loadDelay = 1.0f) {
    return std::string(R"({"applicationId": "test-app", "interstitialUnitId": "test-interstitial",)") +
           R"("bannerUnitId": "test-banner", "online": )" + (online ? "true" : "false") +
           R"(, "loadDelaySeconds": )" + std::to_string(loadDelay) + "}";
}

// Does nothing until a test calls start(), so that each test can choose the configuration or set
// up scenes first.
class Adverts : public ::testing::Test {
protected:
    // The configuration text and the templates have to be in place before the manager starts in
    // the step at the end.
    void start(const std::string& adsConfig = config(true)) {
        test.engine().resources().setText("ads", adsConfig);
        app::registerAdTemplates(test.engine().resources());
        ads = &test.world().createObject("Ads")->addComponent<AdsManager>();
        test.step();  // the manager starts
    }
    // Looks the card up by name each time, so the result is empty when no card is open.
    engine::Ref<engine::SceneObject> card() { return test.world().find("HouseInterstitial"); }
    // Needs an open card, because the card is used without a check; tests assert or rely on that
    // beforehand.
    void tapClose() { test.tap(card()->findChild("CloseButton")->position().xy()); }
    int count(const std::string& line) { return test.log().count(line); }
    int linesStartingWith(const std::string& start) {
        int found = 0;
        for (const auto& line : test.log().lines()) {
            // A search from the end that may only match at position 0 is a test for a prefix, and
            // it doesn't scan the rest of the line.
            found += line.text.rfind(start, 0) == 0 ? 1 : 0;
        }
        return found;
    }

    TestEngine test;
    // Set by start() and owned by its object in the world; null until then.
    AdsManager* ads = nullptr;
};

TEST_F(Adverts, StartInitialisesTheClientAndRequestsTheFirstInterstitialFiveSecondsLater) {
    start();
    ASSERT_TRUE(ads->client());
    EXPECT_TRUE(ads->client()->iOSAppPauseOnBackground());
    EXPECT_TRUE(ads->client()->initialized());
    EXPECT_EQ(ads->client()->applicationId(), "test-app");
    // The request is due at 5 seconds; the checks at 4.9 and 5.1 enclose it. The load then takes
    // one second more and is complete at about 6, before the last check at 6.2.
    test.stepSeconds(4.9f);
    EXPECT_EQ(ads->currentInterstitial(), nullptr);
    test.stepSeconds(0.2f);
    ASSERT_NE(ads->currentInterstitial(), nullptr);
    EXPECT_EQ(ads->currentInterstitial()->unitId(), "test-interstitial");
    EXPECT_FALSE(ads->currentInterstitial()->isLoaded());
    EXPECT_EQ(count(kLoaded), 0);  // never inside the request
    test.stepSeconds(1.1f);
    EXPECT_TRUE(ads->currentInterstitial()->isLoaded());
    EXPECT_EQ(count(kLoaded), 1);
}

TEST_F(Adverts, EveryLoadUsesTheGamesRequest) {
    start();
    const AdRequest request = ads->CreateAdRequest();
    EXPECT_EQ(request.keywords(), std::vector<std::string>{"game"});
    EXPECT_EQ(request.childDirected(), true);
    EXPECT_EQ(request.extras(), (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    test.stepSeconds(5.1f);
    // The advert keeps the request it was loaded with, so this proves that the manager really used
    // its own request and didn't just offer one.
    ASSERT_TRUE(ads->currentInterstitial()->request().has_value());
    EXPECT_EQ(ads->currentInterstitial()->request()->extras().at("color_bg"), "9B30FF");
}

TEST_F(Adverts, AResultWithinTheFirstFiveSecondsShowsNothing) {
    start();
    test.stepSeconds(1);
    // Asked for at 1 second, when no advert exists yet. It must log its line and still schedule a
    // request, due at 3 seconds.
    ads->ShowInterstitial();
    EXPECT_EQ(count(kNotReady), 1);
    EXPECT_FALSE(card());
    test.stepSeconds(2.1f);
    // The show request asked for a fresh interstitial two seconds on.
    ASSERT_NE(ads->currentInterstitial(), nullptr);
    // The early request loads at about 4 seconds. The test ends at 4.2, before the regular first
    // request at 5 could blur the count.
    test.stepSeconds(1.1f);
    EXPECT_EQ(count(kLoaded), 1);
}

TEST_F(Adverts, AShowWhileStillLoadingShowsNothingAndStartsOver) {
    start(config(true, 3.0f));
    // With a delay of 3 seconds, the advert requested at 5 would be loaded at 8, so at 5.5 it is
    // still under way.
    test.stepSeconds(5.5f);
    auto loading = ads->currentInterstitial();
    ads->ShowInterstitial();
    EXPECT_EQ(count(kNotReady), 1);
    // The replacement is requested at 7.5 and seen at 7.6. It finishes at 10.5, just before the
    // last check at 10.7, by which time the first one would have reported too if it were still
    // alive.
    test.stepSeconds(2.1f);
    EXPECT_NE(ads->currentInterstitial(), loading);
    EXPECT_TRUE(loading->isDestroyed());
    test.stepSeconds(3.1f);
    // The replaced one never reports; the new one does.
    EXPECT_EQ(count(kLoaded), 1);
    EXPECT_TRUE(ads->currentInterstitial()->isLoaded());
}

TEST_F(Adverts, ALoadedInterstitialIsShownClosedByThePlayerAndReplaced) {
    start();
    test.stepSeconds(6.1f);
    auto shown = ads->currentInterstitial();
    ads->ShowInterstitial();
    EXPECT_EQ(count(kNotReady), 0);
    ASSERT_TRUE(card());
    EXPECT_EQ(count(kOpened), 1);
    // Showing uses the advert up, so it no longer counts as loaded even while its card is open.
    EXPECT_FALSE(shown->isLoaded());

    tapClose();
    EXPECT_FALSE(card());
    EXPECT_EQ(count(kClosed), 1);

    // The two seconds run from the show request and not from the closing, so the replacement is
    // there by now and loads one second later.
    test.stepSeconds(2);
    EXPECT_NE(ads->currentInterstitial(), shown);
    test.stepSeconds(1.1f);
    EXPECT_EQ(count(kLoaded), 2);
    // The next result shows the new one.
    ads->ShowInterstitial();
    EXPECT_TRUE(card());
    EXPECT_EQ(count(kOpened), 2);
}

TEST_F(Adverts, TheCardStaysUntilThePlayerClosesItThoughItsAdvertWasReplaced) {
    start();
    test.stepSeconds(6.1f);
    ads->ShowInterstitial();
    // Shown at 6.1, replaced at 8.1 and loaded again at 9.1, so at 10.1 the old advert has long
    // been dropped while its card is still open.
    test.stepSeconds(4);
    ASSERT_TRUE(card());
    EXPECT_TRUE(ads->currentInterstitial()->isLoaded());  // the replacement loaded meanwhile
    tapClose();
    EXPECT_FALSE(card());
    // The closing is still reported exactly once, although the manager has moved on to another
    // advert.
    EXPECT_EQ(count(kClosed), 1);
}

TEST_F(Adverts, TheBackKeyClosesTheCard) {
    start();
    test.stepSeconds(6.1f);
    ads->ShowInterstitial();
    // The key is only queued here; the next step delivers it.
    test.engine().input().queueKey(engine::Key::Back);
    test.step();
    EXPECT_FALSE(card());
    EXPECT_EQ(count(kClosed), 1);
}

TEST_F(Adverts, TheCardKeepsTouchesFromTheScreenBehindIt) {
    start();
    auto screen = test.world().createObject("ResultScreen");
    // A canvas of its own behind the card, holding a button large enough to lie under the middle
    // of the screen, where the test taps.
    screen->addComponent<engine::Canvas>().sortingOrder = 50;
    auto& behind = screen->createChild("Home")->addComponent<engine::Button>();
    behind.size = {5, 9};
    int clicks = 0;
    behind.onClick.add(&clicks, "count", [&clicks] { ++clicks; });
    test.stepSeconds(6.1f);
    ads->ShowInterstitial();
    // Hits the middle of the card, away from its close button. The same tap is repeated after
    // closing, which proves that the button could be hit and that it was the card that held the
    // touch back.
    test.tap({0, 0});
    EXPECT_EQ(clicks, 0);
    tapClose();
    test.tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Adverts, TheCardOutlivesASceneLoad) {
    // An empty scene is enough: loading it clears away what belongs to the old scene and adds
    // nothing that could be mistaken for the card.
    test.engine().scenes().add(0, "Home", [](engine::World&) {});
    start();
    test.stepSeconds(6.1f);
    ads->ShowInterstitial();
    test.engine().scenes().loadNow(0);
    EXPECT_TRUE(card());
    tapClose();
    // The closing line also shows that the manager's listener survived the scene load along with
    // the card.
    EXPECT_EQ(count(kClosed), 1);
}

TEST_F(Adverts, OfflineLoadsFailWithTheClientsMessageAndAreNotRetriedAlone) {
    start(config(false));
    test.stepSeconds(6.1f);
    const std::string failed = std::string(kFailedPrefix) + std::string(AdClient::kOffline);
    EXPECT_EQ(count(failed), 1);
    // Long enough for many retries, had the manager made any after the failure at 6 seconds.
    test.stepSeconds(30);
    EXPECT_EQ(count(failed), 1);
    ads->ShowInterstitial();
    EXPECT_EQ(count(kNotReady), 1);
    EXPECT_FALSE(card());
    // The show request brings the next attempt: two seconds until the request and one until its
    // failure, so 3.1 seconds cover both.
    test.stepSeconds(3.1f);
    EXPECT_EQ(count(failed), 2);
}

TEST_F(Adverts, GoingOnlineLetsTheNextRequestLoad) {
    start(config(false));
    test.stepSeconds(6.1f);
    // Changes the client only. The advert that has already failed stays failed, and a new request
    // is needed before anything can load.
    ads->client()->setOnline(true);
    ads->ShowInterstitial();
    test.stepSeconds(3.1f);
    EXPECT_EQ(count(kLoaded), 1);
}

// Joins the fixture with a parameter, here the raw configuration text.
class AdvertsBadConfig : public Adverts, public ::testing::WithParamInterface<const char*> {};

TEST_P(AdvertsBadConfig, AreLoggedAndEveryLoadFails) {
    start(GetParam());
    // Only the start of the line is compared, since the reason in the brackets differs from case
    // to case. One line is expected, however many loads fail afterwards.
    EXPECT_EQ(linesStartingWith("the advert configuration \"ads\" cannot be used ("), 1);
    EXPECT_FALSE(ads->client()->initialized());
    test.stepSeconds(6.1f);
    EXPECT_EQ(count(std::string(kFailedPrefix) + std::string(AdClient::kNotInitialised)), 1);
    ads->ShowInterstitial();
    EXPECT_EQ(count(kNotReady), 1);
}

// The cases go from text that isn't a JSON object at all (empty, unclosed, a list) to objects with
// one bad entry: an identifier that is missing, empty or a number, an online flag given as text,
// and a negative delay.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvertsBadConfig,
    ::testing::Values(
        "", "{", "[1, 2]", R"({"interstitialUnitId": "i", "bannerUnitId": "b"})",
        R"({"applicationId": "", "interstitialUnitId": "i", "bannerUnitId": "b"})",
        R"({"applicationId": 7, "interstitialUnitId": "i", "bannerUnitId": "b"})",
        R"({"applicationId": "a", "interstitialUnitId": "i", "bannerUnitId": "b", "online": "yes"})",
        R"({"applicationId": "a", "interstitialUnitId": "i", "bannerUnitId": "b",
                          "loadDelaySeconds": -1})"));

TEST_F(Adverts, IdentifiersNeverReachTheLog) {
    start(config(false));
    test.stepSeconds(6.1f);
    ads->ShowInterstitial();
    // Brings the banner into play as well, so that the log holds lines from both kinds of advert,
    // including failures, before it is searched.
    ads->RequestBanner();
    test.stepSeconds(3.1f);
    for (const auto& line : test.log().lines()) {
        EXPECT_EQ(line.text.find("test-"), std::string::npos) << line.text;
    }
}

TEST_F(Adverts, TheShippedConfigurationIsUsable) {
    // Puts the project's own text back under the same name. Were it missing, the empty text would
    // count as an unusable configuration and the assertion below would fail.
    start(test.engine().resources().text("ads").value_or(""));
    ASSERT_TRUE(ads->client()->initialized());
    // Leaves up to three seconds for the load after the request at 5, so the test doesn't depend
    // on the exact delay in the configuration.
    test.stepSeconds(8);
    EXPECT_EQ(count(kLoaded), 1);
}

TEST_F(Adverts, ABannerShowsAtTheTopOnceLoadedAndIsReplacedByTheNextRequest) {
    start();
    ads->RequestBanner();
    auto first = ads->currentBanner();
    // The strip is created on loading and not by the request, so nothing empty is shown meanwhile.
    EXPECT_FALSE(first->strip());
    test.stepSeconds(1.1f);
    EXPECT_EQ(count("HandleAdLoaded event received"), 1);
    ASSERT_TRUE(first->strip());
    EXPECT_GT(first->strip()->position().y, 4.0f);
    auto firstStrip = first->strip();

    ads->RequestBanner();
    // The old strip goes as soon as the next banner is requested, not when that one has loaded;
    // for a second no banner is visible.
    EXPECT_FALSE(firstStrip);
    test.stepSeconds(1.1f);
    EXPECT_EQ(count("HandleAdLoaded event received"), 2);
    EXPECT_TRUE(ads->currentBanner()->strip());
    // One canvas in the whole world means that the first strip was removed together with its
    // canvas and not just hidden.
    EXPECT_EQ(test.world().findComponents<engine::Canvas>().size(), 1u);
}

TEST_F(Adverts, AnOfflineBannerFailsWithItsOwnLine) {
    start(config(false));
    ads->RequestBanner();
    test.stepSeconds(1.1f);
    // Banners have their own wording for a failure, so it can't be taken for that of an
    // interstitial.
    EXPECT_EQ(
        count("HandleFailedToReceiveAd event received with message: " + std::string(AdClient::kOffline)), 1);
    EXPECT_FALSE(ads->currentBanner()->strip());
}

TEST_F(Adverts, ASecondManagerRemovesItselfAndTheFirstStaysInCharge) {
    // The scene creates a manager each time it is loaded, as happens when a player returns to it.
    // Text and templates are set before the first load because the manager needs them at its
    // start.
    test.engine().scenes().add(
        0, "Home", [](engine::World& world) { world.createObject("Ads")->addComponent<AdsManager>(); });
    test.engine().resources().setText("ads", config(true));
    app::registerAdTemplates(test.engine().resources());
    test.engine().scenes().loadNow(0);
    test.step();
    auto first = AdsManager::getInstance();
    ASSERT_TRUE(first);
    test.stepSeconds(6.1f);
    auto interstitial = first->currentInterstitial();

    // Brings a second manager into the world beside the first, which outlives the load. After the
    // step only the first may be left.
    test.engine().scenes().loadNow(0);
    test.step();
    EXPECT_EQ(AdsManager::getInstance(), first);
    EXPECT_EQ(test.world().findComponents<AdsManager>().size(), 1u);
    // The same advert as before, still loaded: the second manager neither replaced it nor started
    // over.
    EXPECT_EQ(first->currentInterstitial(), interstitial);
    EXPECT_TRUE(interstitial->isLoaded());
    first->ShowInterstitial();
    EXPECT_EQ(count(kOpened), 1);
}

}  // namespace
