/*
 * Drives AdsController against the fake network and ad service of ServiceTest. A show request
 * hands over a callback, Fire plays the part of the ad service reporting back, and Frames runs the
 * main-thread turn on which the callback and the next load happen. Tests therefore check that
 * nothing has completed before Frames, and look at the result after it.
 */
#include <thread>

#include "ServiceTestSupport.h"
#include "services/AdsController.h"
#include "services/App.h"

namespace {

// Records each completion and the thread it ran on.
struct Completions {
    std::vector<bool> values;
    std::vector<std::thread::id> threads;
    // The callback keeps a pointer to this object, so the object must stay in place for as long as
    // a request can still complete.
    std::function<void(bool)> Callback() {
        return [this](bool v) {
            values.push_back(v);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

}  // namespace

class AdsControllerTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ads = GameObject::Create("Ads")->AddComponent<AdsController>();
    }
    AdsController* ads = nullptr;
    Completions done;
};

TEST_F(AdsControllerTest, RegistersInApp) {
    EXPECT_EQ(App::Ad.Get(), ads);
}

TEST_F(AdsControllerTest, NoInternetOrNoAdCompletesFalseOnTheNextMainThreadTurn) {
    struct Case {
        bool online, rewardedReady, interstitialReady, rewarded;
    };
    // The first two cases are offline with both ads ready. The other two are online and lack only
    // the requested kind, so a controller that asked about the wrong kind would show an ad and
    // fail.
    for (const Case c : {Case{false, true, true, true}, Case{false, true, true, false},
                         Case{true, false, true, true}, Case{true, true, false, false}}) {
        // Assigning empties the lists but keeps the address that callbacks point to.
        done = {};
        fakes.network->online = c.online;
        fakes.ads->rewardedReady = c.rewardedReady;
        fakes.ads->interstitialReady = c.interstitialReady;
        fakes.ads->shown.clear();
        if (c.rewarded)
            ads->ShowRewardedAd(done.Callback());
        else
            ads->ShowInterstitialAd(done.Callback());
        EXPECT_TRUE(done.values.empty());  // queued, not called inside the request
        Frames(1);
        EXPECT_EQ(done.values, std::vector<bool>{false});
        EXPECT_TRUE(fakes.ads->shown.empty());
        Frames(2);
        EXPECT_EQ(done.values.size(), 1u);  // called once, then cleared
    }
}

TEST_F(AdsControllerTest, WatchedVideoReportedFromAnotherThreadCompletesTrueOnTheMainThread) {
    ads->ShowRewardedAd(done.Callback());
    ASSERT_EQ(fakes.ads->shown, std::vector<AdKind>{AdKind::Rewarded});
    std::thread sdkThread([this] { fakes.ads->Fire(AdReport::RewardedWatched); });
    // Joining first means the report has fully arrived, so an empty list proves it was queued and
    // not merely late.
    sdkThread.join();
    EXPECT_TRUE(done.values.empty());
    EXPECT_TRUE(fakes.ads->loads.empty());
    Frames(1);
    EXPECT_EQ(done.values, std::vector<bool>{true});
    EXPECT_EQ(done.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    // The next load waits for the main thread too, as the empty list before the frame shows.
    EXPECT_EQ(fakes.ads->loads, std::vector<AdKind>{AdKind::Rewarded});
}

TEST_F(AdsControllerTest, ClosedInterstitialCompletesTrueAndLoadsTheNext) {
    ads->ShowInterstitialAd(done.Callback());
    fakes.ads->Fire(AdReport::InterstitialClosed);
    Frames(1);
    EXPECT_EQ(done.values, std::vector<bool>{true});
    EXPECT_EQ(fakes.ads->loads, std::vector<AdKind>{AdKind::Interstitial});
}

TEST_F(AdsControllerTest, SkippedVideoNeverCompletes) {
    ads->ShowRewardedAd(done.Callback());
    Frames(120);  // the service reports nothing for a skipped video
    EXPECT_TRUE(done.values.empty());
    EXPECT_TRUE(fakes.ads->loads.empty());
}

TEST_F(AdsControllerTest, ANewRequestReplacesThePendingCallback) {
    Completions first;
    ads->ShowRewardedAd(first.Callback());
    ads->ShowRewardedAd(done.Callback());
    fakes.ads->Fire(AdReport::RewardedWatched);
    Frames(1);
    // The replaced callback is dropped silently and does not even receive false.
    EXPECT_TRUE(first.values.empty());
    EXPECT_EQ(done.values, std::vector<bool>{true});
}

TEST_F(AdsControllerTest, ReportAfterTheControllerIsGoneIsDropped) {
    ads->ShowRewardedAd(done.Callback());
    Destroy(&ads->gameObject());
    // Gives the destroy a frame to take effect before the report arrives.
    Frames(1);
    fakes.ads->Fire(AdReport::RewardedWatched);
    Frames(1);
    EXPECT_TRUE(done.values.empty());
}
