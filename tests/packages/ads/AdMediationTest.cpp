/*
 * Plays rewarded videos through the ad service and compares the events it raises, in order, with
 * the expected ones. Listeners added in SetUp append one line per event to heard; Start configures
 * and initialises the service, ShowRewardedVideo begins a video, and Simulate lets it run. The
 * service belongs to the current engine world, so tests that need an untouched one create a second
 * World and fetch the service again.
 */
#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "packages/ads/AdMediation.h"
#include "packages/ads/RewardedVideoOverlay.h"

#include <string>
#include <vector>

namespace {

// Has the accepted form: exactly eight lowercase hexadecimal digits.
constexpr const char* kKey = "0c1d2e3f";

class AdMediationTest : public testing_support::WorldTest {
protected:
    ads::AdMediation* service = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        service = &ads::AdMediation::Get();
        service->onRewardedVideoAdOpened.AddListener([this] { heard.push_back("opened"); });
        service->onRewardedVideoAdStarted.AddListener([this] { heard.push_back("started"); });
        service->onRewardedVideoAdEnded.AddListener([this] { heard.push_back("ended"); });
        service->onRewardedVideoAdRewarded.AddListener([this](const ads::Placement& placement) {
            heard.push_back("rewarded " + placement.getPlacementName());
        });
        service->onRewardedVideoAdClosed.AddListener([this] { heard.push_back("closed"); });
        service->onRewardedVideoAdShowFailed.AddListener(
            [this](const ads::AdError& error) { heard.push_back("show failed " + error.getDescription()); });
        service->onRewardedVideoAvailabilityChanged.AddListener(
            [this](bool available) { heard.push_back(available ? "available" : "unavailable"); });
    }

    // The fixture's journal goes before the world does, and a video still on screen reports its
    // close while the world tears down.
    void TearDown() override {
        service->onRewardedVideoAdOpened.RemoveAllListeners();
        service->onRewardedVideoAdStarted.RemoveAllListeners();
        service->onRewardedVideoAdEnded.RemoveAllListeners();
        service->onRewardedVideoAdRewarded.RemoveAllListeners();
        service->onRewardedVideoAdClosed.RemoveAllListeners();
        service->onRewardedVideoAdShowFailed.RemoveAllListeners();
        service->onRewardedVideoAvailabilityChanged.RemoveAllListeners();
    }

    // Settings go in before Init, and clearing the journal afterwards drops the availability
    // report that Init causes, so a test sees just its own events.
    void Start(ads::AdSettings settings = {}) {
        service->Configure(settings);
        service->Init(kKey, {ads::AdUnit::RewardedVideo});
        heard.clear();
    }

    // Showing a video also changes availability, so those lines are filtered out to compare the
    // video's own sequence.
    std::vector<std::string> Shown() {
        std::vector<std::string> kept;
        for (const std::string& line : heard) {
            if (line != "available" && line != "unavailable") {
                kept.push_back(line);
            }
        }
        return kept;
    }
};

TEST_F(AdMediationTest, WatchedVideoRunsItsLengthInRealTimeAndRewardsThePlacement) {
    Start();
    // A stopped game clock must not hold the video, which counts real time.
    engine::Time::SetTimeScale(0.0f);
    service->ShowRewardedVideo("Plus35Sec");
    ASSERT_TRUE(service->IsShowing());
    EXPECT_FALSE(service->IsRewardedVideoAvailable());
    EXPECT_NE(service->overlay()->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(service->overlay()->countdown->text, "Reward in 5 s");

    // 0.5 s of the 5 are left; the countdown rounds up, so it reads 1 and not 0.
    Simulate(4.5f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"opened", "started"}));
    EXPECT_EQ(service->overlay()->countdown->text, "Reward in 1 s");

    // 5.1 s in total passes the end. The reward comes after the end and before the close, so a
    // listener on the close can rely on it having been given.
    Simulate(0.6f);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"opened", "started", "ended", "rewarded Plus35Sec", "closed"}));
    EXPECT_FALSE(service->IsShowing());
    EXPECT_TRUE(service->IsRewardedVideoAvailable());
}

TEST_F(AdMediationTest, CloseButtonEndsTheVideoWithoutReward) {
    Start();
    service->ShowRewardedVideo("SpawnAgain");
    Simulate(1.0f);
    service->overlay()->closeButton->onClick.Invoke();
    // Runs past the full 5 s, so a reward still pending after the close would show up.
    Simulate(6.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"opened", "started", "closed"}));
    EXPECT_FALSE(service->IsShowing());
}

TEST_F(AdMediationTest, HeadlessViewerClosingEarlyGetsNoReward) {
    // The viewer leaves partway through a 2 s video: still showing at 0.9 s, closed by 1.2 s.
    Start({true, 2.0f, ads::HeadlessOutcome::CloseEarly});
    service->ShowRewardedVideo("Double_REWARD");
    Simulate(0.9f);
    EXPECT_TRUE(service->IsShowing());
    Simulate(0.3f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"opened", "started", "closed"}));
}

TEST_F(AdMediationTest, PausedApplicationHoldsTheVideo) {
    Start({true, 1.0f, ads::HeadlessOutcome::Watch});
    service->ShowRewardedVideo("Plus35Sec");
    service->OnApplicationPause(true);
    // Three times the video's length passes while paused; the video then still runs its full
    // second, which 1.1 s covers.
    Simulate(3.0f);
    EXPECT_TRUE(service->IsShowing());
    service->OnApplicationPause(false);
    Simulate(1.1f);
    EXPECT_FALSE(service->IsShowing());
    EXPECT_EQ(Shown().back(), "closed");
}

TEST_F(AdMediationTest, ShowingWhenNothingCanBeShownOnlyReportsShowFailed) {
    struct Case {
        const char* what;
        ads::AdSettings settings;
        bool init;
        const char* reason;
    };
    const Case cases[] = {
        {"no fill", {false, 5.0f, ads::HeadlessOutcome::Watch}, true, "no rewarded video is ready"},
        {"viewer unavailable",
         {true, 5.0f, ads::HeadlessOutcome::Unavailable},
         true,
         "no rewarded video is ready"},
        {"not initialised", {}, false, "the ad service is not initialised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own world and thus a service without earlier settings or keys, which
        // the uninitialised row depends on.
        engine::World fresh;
        ads::AdMediation& local = ads::AdMediation::Get();
        std::vector<std::string> events;
        local.onRewardedVideoAdOpened.AddListener([&] { events.push_back("opened"); });
        local.onRewardedVideoAdShowFailed.AddListener(
            [&](const ads::AdError& error) { events.push_back(error.getDescription()); });
        local.Configure(c.settings);
        if (c.init) {
            local.Init(kKey, {ads::AdUnit::RewardedVideo});
        }
        EXPECT_FALSE(local.IsRewardedVideoAvailable());
        local.ShowRewardedVideo("SpawnAgain");
        EXPECT_FALSE(local.IsShowing());
        // A single entry shows both that the reason is right and that no opening was reported.
        EXPECT_EQ(events, std::vector<std::string>{c.reason});
    }
}

TEST_F(AdMediationTest, SecondShowWhileOneIsOnScreenFails) {
    Start();
    service->ShowRewardedVideo("SpawnAgain");
    // The first video stays on screen; the refusal of the second request arrives as an event.
    service->ShowRewardedVideo("Plus35Sec");
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"opened", "started", "show failed a video is already on screen"}));
    EXPECT_EQ(service->overlay()->placement(), "SpawnAgain");
}

TEST_F(AdMediationTest, MalformedKeyIsRefusedWithoutBeingLogged) {
    // In order: uppercase, one digit short, one too long, a letter outside hexadecimal, and empty.
    for (const std::string key : {"0C1D2E3F", "0c1d2e3", "0c1d2e3f0", "0c1d2e3g", ""}) {
        SCOPED_TRACE(key);
        engine::World fresh;
        engine::LogCapture log;
        ads::AdMediation& local = ads::AdMediation::Get();
        local.Init(key, {ads::AdUnit::RewardedVideo});
        // Validation after the refusal must neither repeat the message nor reveal the key, so the
        // count stays at 1.
        local.ValidateIntegration();
        EXPECT_FALSE(local.initialized());
        EXPECT_EQ(log.Count("refused an application key"), 1);
        // A search for an empty string succeeds in any line, so that case is left out.
        if (!key.empty()) {
            for (const std::string& line : log.lines()) {
                EXPECT_EQ(line.find(key), std::string::npos) << line;
            }
        }
    }
}

TEST_F(AdMediationTest, AvailabilityChangesAreReported) {
    // Calls Init directly, because Start would clear the first report. Turning the fill off and on
    // again then adds one entry per change.
    service->Init(kKey, {ads::AdUnit::RewardedVideo});
    service->Configure({false, 5.0f, ads::HeadlessOutcome::Watch});
    service->Configure({true, 5.0f, ads::HeadlessOutcome::Watch});
    EXPECT_EQ(heard, (std::vector<std::string>{"available", "unavailable", "available"}));
}

} // namespace
