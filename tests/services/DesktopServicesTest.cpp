#include <filesystem>
#include <fstream>

#include "ServiceTestSupport.h"
#include "engine/input/ClickArea.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextMesh.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/Services.h"
#include "services/AdsController.h"

namespace {

// Presses the button of an open desktop box whose label reads `label`.
bool Press(const std::string& label) {
    for (const auto& o : Engine::Objects()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Objects being destroyed are passed over because the button of a box that
        // has just closed can still be in the list.
        if (o->name.rfind("btn", 0) != 0 || o->isDestroying()) continue;  // the stand-ins name buttons "btn…"
        auto* area = o->GetComponent<ClickArea>();
        auto* text = o->GetComponentInChildren<TextMesh>();
        if (area && text && text->text == label) {
            area->onClick(*o);
            // Stops at the first match, as the click may add or remove objects and the loop must
            // not go on over a changed list.
            return true;
        }
    }
    // No such button is open. Callers assert on the result, so a box that failed to appear is
    // noticed here and not in some later check.
    return false;
}

}  // namespace

class DesktopServicesTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        dataDir = std::filesystem::path(::testing::TempDir()) / "oak-desktop-services";
        // Removes what an interrupted run may have left, since stored account ids would otherwise
        // carry over into this test.
        std::filesystem::remove_all(dataDir);
        Paths::SetDataDir(dataDir.string());
        Install(false);
    }
    void TearDown() override {
        // The base class cleans up first, while the data folder still exists.
        ServiceTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }
    static void Install(bool interactive) {
        DesktopServiceOptions o;
        o.interactive = interactive;
        o.appName = "Oakwarden";
        o.appId = "com.zenmora.oakwarden";
        o.appVersion = "0.1.0";
        DesktopServices::Install(o);
    }
    std::filesystem::path dataDir;
};

TEST_F(DesktopServicesTest, HeadlessPurchasesFollowTheSettings) {
    std::vector<std::string> results;
    Services::Purchases().AddListener({[&](const std::string& p) { results.push_back("ok " + p); },
                                       [&](const std::string& p) { results.push_back("failed " + p); },
                                       {},
                                       {}});
    Services::Purchases().Purchase("1500 Coins");
    EXPECT_TRUE(results.empty());  // a notification, never inside the request
    // Delivers the first result before the setting changes, so that each purchase is settled under
    // its own outcome.
    Frames(1);
    Settings::SetString("store.outcome", "failure");
    Services::Purchases().Purchase("250 Diamonds");
    Frames(1);
    // Set back to success so that the failure of the third purchase can come only from the store
    // not being initialised.
    Settings::SetString("store.outcome", "success");
    Settings::SetBool("store.initialised", false);
    EXPECT_FALSE(Services::Purchases().IsInitialized());
    Services::Purchases().Purchase("Normal Card");
    Frames(1);
    EXPECT_EQ(results,
              (std::vector<std::string>{"ok 1500 Coins", "failed 250 Diamonds", "failed Normal Card"}));
}

TEST_F(DesktopServicesTest, WindowedPurchaseAsksForConfirmation) {
    Install(true);
    std::vector<std::string> results;
    Services::Purchases().AddListener({[&](const std::string& p) { results.push_back("ok " + p); },
                                       [&](const std::string& p) { results.push_back("failed " + p); },
                                       {},
                                       {}});
    Services::Purchases().Purchase("9000 Coins");
    Services::Purchases().Purchase("Fantastic Card");  // one at a time
    Frames(2);
    // The second purchase fails at once while the first still waits for its answer, so the results
    // are not in the order of the requests.
    EXPECT_EQ(results, std::vector<std::string>{"failed Fantastic Card"});
    EXPECT_EQ(CountNamed("Desktop dialog"), 1);
    ASSERT_TRUE(Press("Buy"));
    Frames(1);
    EXPECT_EQ(CountNamed("Desktop dialog"), 0);

    Services::Purchases().Purchase("Destiny Package");
    Frames(1);
    ASSERT_TRUE(Press("Cancel"));
    // The box needs a frame after the press before its result is delivered.
    Frames(1);
    EXPECT_EQ(results,
              (std::vector<std::string>{"failed Fantastic Card", "ok 9000 Coins", "failed Destiny Package"}));
}

TEST_F(DesktopServicesTest, AdsBecomeReadyAfterALoadDelayAndRespectTheSettings) {
    AdService& ads = Services::Ads();
    EXPECT_FALSE(ads.IsReady(AdKind::Rewarded));  // not started
    ads.Initialize("");
    EXPECT_FALSE(ads.IsReady(AdKind::Rewarded));
    // The tenth of a second makes sure the load delay has fully passed despite the frame steps.
    RunFor(DesktopServices::kAdLoadSeconds + 0.1);
    EXPECT_TRUE(ads.IsReady(AdKind::Rewarded));
    EXPECT_TRUE(ads.IsReady(AdKind::Interstitial));
    Settings::SetBool("ads.rewardedReady", false);
    // No frame runs between the change and this check, so the setting is read when readiness is
    // asked for and overrides an ad that has already loaded.
    EXPECT_FALSE(ads.IsReady(AdKind::Rewarded));
    Settings::SetBool("ads.interstitialReady", false);
    EXPECT_FALSE(ads.IsReady(AdKind::Interstitial));
}

TEST_F(DesktopServicesTest, SimulatedAdsEndInTheScriptedReport) {
    struct Case {
        AdKind kind;
        const char* outcome;
        const char* press;  // button pressed half way, or nullptr
        std::vector<AdReport> reports;
    };
    // The third row shows that pressing Skip wins over the outcome "watched". The last two show
    // that an interstitial gives the same report whether it runs out or is closed early.
    const std::vector<Case> cases = {
        {AdKind::Rewarded, "watched", nullptr, {AdReport::RewardedWatched}},
        {AdKind::Rewarded, "skipped", nullptr, {}},
        {AdKind::Rewarded, "watched", "Skip", {}},
        {AdKind::Interstitial, "watched", nullptr, {AdReport::InterstitialClosed}},
        {AdKind::Interstitial, "watched", "Close", {AdReport::InterstitialClosed}},
    };
    AdService& ads = Services::Ads();
    ads.Initialize("");
    std::vector<AdReport> reports;
    ads.SetReportHandler([&](AdReport r) { reports.push_back(r); });
    for (const auto& c : cases) {
        reports.clear();
        Settings::SetString("ads.rewardedOutcome", c.outcome);
        // Showing an ad uses it up, so every case needs a load of its own.
        ads.Load(c.kind);
        RunFor(DesktopServices::kAdLoadSeconds + 0.1);
        ASSERT_TRUE(ads.IsReady(c.kind));
        ads.Show(c.kind);
        EXPECT_FALSE(ads.IsReady(c.kind));
        Frames(1);
        EXPECT_EQ(CountNamed("Desktop ad"), 1);
        RunFor(DesktopServices::kAdSeconds / 2);
        if (c.press) {
            ASSERT_TRUE(Press(c.press));
        }
        // The second half of the ad plus a margin. When a button was pressed, this time also shows
        // that no second report follows.
        RunFor(DesktopServices::kAdSeconds / 2 + 0.2);
        EXPECT_EQ(CountNamed("Desktop ad"), 0);
        EXPECT_EQ(reports, c.reports) << c.outcome << " " << (c.press ? c.press : "-");
    }
    // The handler refers to the local list, which ends with this test, so it must be taken out of
    // the service first.
    ads.SetReportHandler(nullptr);
}

TEST_F(DesktopServicesTest, RewardedVideoThroughTheAdsController) {
    Services::Ads().Initialize("");
    auto* controller = GameObject::Create("Ads")->AddComponent<AdsController>();
    RunFor(DesktopServices::kAdLoadSeconds + 0.1);
    std::vector<bool> done;
    controller->ShowRewardedAd([&](bool ok) { done.push_back(ok); });
    // Long enough for the ad to end, its report to reach the controller and the callback to run on
    // a later turn.
    RunFor(DesktopServices::kAdSeconds + 0.2);
    EXPECT_EQ(done, std::vector<bool>{true});
    // The next video loads by itself.
    RunFor(DesktopServices::kAdLoadSeconds + 0.1);
    EXPECT_TRUE(controller->IsRewardedAdReady());
}

TEST_F(DesktopServicesTest, HeadlessReviewAnswersFromTheSettings) {
    std::vector<ReviewAnswer> answers;
    // The five requests are made before any frame is run yet get different answers, so the setting
    // is read when Show is called, and the answers keep the order of the requests.
    auto ask = [&] { Services::Review().Show({}, [&](ReviewAnswer a) { answers.push_back(a); }); };
    ask();
    Settings::SetString("review.answer", "rate");
    ask();
    Settings::SetString("review.answer", "feedback");
    ask();
    Settings::SetString("review.answer", "refuse");
    ask();
    Settings::SetString("review.answer", "maybe");
    ask();
    Frames(1);
    EXPECT_EQ(answers,
              (std::vector<ReviewAnswer>{ReviewAnswer::Postpone, ReviewAnswer::Rate, ReviewAnswer::Feedback,
                                         ReviewAnswer::Refuse, ReviewAnswer::Postpone}));
    // An unknown answer such as "maybe" counts as Postpone, and the log names the setting so that
    // a typing mistake can be found.
    EXPECT_TRUE(LoggedContaining("review.answer"));
}

TEST_F(DesktopServicesTest, WindowedReviewAndAlertAreInGameBoxes) {
    Install(true);
    std::vector<ReviewAnswer> answers;
    Services::Review().Show({}, [&](ReviewAnswer a) { answers.push_back(a); });
    Frames(1);
    // Show was given default texts, so the label is taken from a default ReviewTexts and follows
    // any change of wording.
    ASSERT_TRUE(Press(ReviewTexts{}.feedbackButton));
    bool closed = false;
    Services::Alert().Show("Oakwarden", "The purchase of product 1500 Coins has completed successfully.",
                           [&] { closed = true; });
    Frames(1);
    // The count of one means that the review box has gone and only the alert is open.
    EXPECT_EQ(CountNamed("Desktop dialog"), 1);
    ASSERT_TRUE(Press("OK"));
    Frames(1);
    EXPECT_EQ(answers, std::vector<ReviewAnswer>{ReviewAnswer::Feedback});
    EXPECT_TRUE(closed);
    EXPECT_EQ(CountNamed("Desktop dialog"), 0);
}

TEST_F(DesktopServicesTest, LoginsReturnTheSetIdOrAStableOneAndCanBeMadeToFail) {
    FacebookService& fb = Services::Facebook();
    bool initDone = false;
    fb.Init([&] { initDone = true; });
    Frames(1);
    ASSERT_TRUE(initDone && fb.IsInitialized());

    std::vector<LoginResult> results;
    // Queues one login with whatever the settings say at that moment. Four calls are made before
    // the single frame that delivers them, so later changes must not affect earlier requests.
    auto login = [&] {
        fb.LogInWithReadPermissions({"public_profile"}, [&](const LoginResult& r) { results.push_back(r); });
    };
    login();
    login();
    Settings::SetString("login.facebookUserId", "10001");
    login();
    Settings::SetBool("login.fail", true);
    login();
    Frames(1);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].success);
    EXPECT_FALSE(results[0].userId.empty());
    // With no id set, repeated logins must give the same invented id, or a player would lose the
    // link to the account.
    EXPECT_EQ(results[1].userId, results[0].userId);
    EXPECT_EQ(results[2].userId, "10001");
    EXPECT_FALSE(results[3].success);
    // The last attempt failed, and that leaves the service logged out although earlier logins
    // succeeded.
    EXPECT_FALSE(fb.IsLoggedIn());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "desktop-accounts.json"));

    GoogleGamesService& google = Services::Google();
    google.InitializeInstance({});
    google.Activate();
    std::vector<bool> signIns;
    // The failure switch is still on from the Facebook part, which is why the first sign-in is
    // expected to be false.
    google.Authenticate([&](bool ok) { signIns.push_back(ok); });
    Settings::SetBool("login.fail", false);
    google.Authenticate([&](bool ok) { signIns.push_back(ok); });
    Frames(1);
    EXPECT_EQ(signIns, (std::vector<bool>{false, true}));
    EXPECT_FALSE(google.LocalUserId().empty());
    // Stable ids are kept per service, so the two must not be mixed up.
    EXPECT_NE(google.LocalUserId(), results[0].userId);
}

TEST_F(DesktopServicesTest, StableIdIsKeptInTheDataFolderAndADamagedFileIsReplaced) {
    // Reads the file anew at each call, because its content changes during the test.
    auto fileText = [](const std::filesystem::path& dir) {
        std::ifstream in(dir / "desktop-accounts.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = DesktopServices::StableUserId("facebook");
    // Searching with the quotes included matches the id as a whole JSON string and not as part of
    // a longer one.
    EXPECT_NE(fileText(dataDir).find("\"" + first + "\""), std::string::npos);

    // Lies inside the test's data folder, so TearDown removes it along with the rest.
    const auto damaged = dataDir / "damaged";
    std::filesystem::create_directories(damaged);
    std::ofstream(damaged / "desktop-accounts.json") << "{broken";
    Paths::SetDataDir(damaged.string());
    const std::string fresh = DesktopServices::StableUserId("facebook");
    // A different id shows that the first one was not simply remembered in memory after the folder
    // changed.
    EXPECT_NE(fresh, first);
    EXPECT_TRUE(LoggedContaining("damaged"));
    EXPECT_NE(fileText(damaged).find("\"" + fresh + "\""), std::string::npos);
    // The unreadable file is kept under another name and not lost when the new one is written.
    EXPECT_TRUE(std::filesystem::exists(damaged / "desktop-accounts.json.damaged"));
    Paths::SetDataDir(dataDir.string());
    // Going back to the first folder brings back the first id, so the other folder's replacement
    // did not touch it.
    EXPECT_EQ(DesktopServices::StableUserId("facebook"), first);
}

TEST_F(DesktopServicesTest, SecretsAreNeverLogged) {
    // The three values share one ending, so a single search of the log covers them all.
    Settings::SetString("ads.appKey", "KEY-5ec7e7");
    Services::Ads().Initialize(Settings::GetString("ads.appKey"));
    Services::RewardedVideo().Initialize("APPID-5ec7e7");
    Services::RewardedVideo().LoadAd("UNIT-5ec7e7");
    RunFor(DesktopServices::kAdLoadSeconds + 0.1);
    Services::Ads().Show(AdKind::Rewarded);
    RunFor(DesktopServices::kAdSeconds + 0.2);
    // An empty log would pass the next check without proving anything.
    ASSERT_FALSE(logged.empty());
    EXPECT_FALSE(LoggedContaining("5ec7e7"));
}

TEST_F(DesktopServicesTest, LinksNetworkAndDevice) {
    EXPECT_TRUE(Services::Links().Open("market://details?id=com.zenmora.oakwarden"));
    // A desktop has no handler for market links, so the log must show the web page of the same app
    // id.
    EXPECT_TRUE(LoggedContaining("https://play.google.com/store/apps/details?id=com.zenmora.oakwarden"));
    EXPECT_FALSE(Services::Links().Open(""));

    Settings::SetBool("network.online", false);
    EXPECT_FALSE(Services::Network().HasInternet());
    Settings::SetBool("network.online", true);
    EXPECT_TRUE(Services::Network().HasInternet());

    Settings::SetString("device.language", "vi_VN");
    // Only the part before the underscore is returned, so "vi_VN" becomes "vi".
    EXPECT_EQ(Services::Device().Language(), "vi");
    EXPECT_TRUE(Services::Device().IsVietnamese());
    Settings::SetString("device.language", "");
    EXPECT_FALSE(Services::Device().Language().empty());
    // The id and the name come back as they were given to Install.
    EXPECT_EQ(Services::Device().AppId(), "com.zenmora.oakwarden");
    EXPECT_EQ(Services::Device().AppName(), "Oakwarden");
}
