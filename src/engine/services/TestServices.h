/*
 * Lets a test drive code that talks to outside services without any real SDK. Code under test
 * reaches a double through Services, and its calls land in public fields that the test reads
 * through the TestServices pointers. Going the other way, the test sets flags that decide
 * immediate answers, or calls a Fire, Complete, Fail or Answer method to send a later result
 * through the base class to the registered callbacks.
 */
#pragma once
// Scripted doubles of the outside services for unit tests. TestServices::Install() puts a fresh
// set into Services and returns pointers to them (owned by Services, valid until the next
// Install or Services::Reset). Each double records what was asked and lets the test decide
// the answers and fire the reports.
#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Device.h"
#include "engine/services/Purchases.h"
#include "engine/services/Review.h"
#include "engine/services/Social.h"

// Login and start-up are independent here: logging in works without Init having been called.
// IdToken is not overridden, so the base class's empty token is what callers get.
class FakeFacebook final : public FacebookService {
public:
    bool initialized = false;
    bool initSucceeds = true;  // Init leaves initialized false when this is false
    bool loginSucceeds = true;
    std::string userId = "fb-test-user";
    bool loggedIn = false;
    int activations = 0;
    std::vector<std::string> lastPermissions;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)>) override;
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback) override;
    bool IsLoggedIn() const override { return loggedIn; }
    // The id is visible only while logged in, as the interface asks, so changing `userId`
    // beforehand has no effect until a login succeeds.
    std::string UserId() const override { return loggedIn ? userId : std::string(); }
};

// The set-up calls only raise flags and no order is enforced: Authenticate succeeds even before
// Activate, so a test that cares must check `configured` and `active` itself.
class FakeGoogle final : public GoogleGamesService {
public:
    bool configured = false;
    bool debugLog = false;
    bool active = false;
    bool authSucceeds = true;
    bool authenticated = false;
    std::string userId = "g-test-user";

    void InitializeInstance(const GoogleGamesConfig&) override { configured = true; }
    void SetDebugLogEnabled(bool on) override { debugLog = on; }
    void Activate() override { active = true; }
    bool IsActive() const override { return active; }
    void Authenticate(std::function<void(bool)> callback) override;
    bool IsAuthenticated() const override { return authenticated; }
    std::string LocalUserId() const override { return authenticated ? userId : std::string(); }
};

class FakePurchases final : public PurchaseService {
public:
    // Ready from the start, and Initialize does not touch it; set it to false to play a store that
    // has not started.
    bool initialized = true;
    std::vector<StoreProduct> products;
    std::vector<std::string> requests;  // product names asked for, in order
    int restores = 0;

    void Initialize(const std::vector<StoreProduct>& p) override { products = p; }
    bool IsInitialized() const override { return initialized; }
    // Only records the request. No result arrives until the test calls Complete or Fail, and those
    // accept any product name, requested or not.
    void Purchase(const std::string& productName) override { requests.push_back(productName); }
    void RestorePurchases() override { ++restores; }

    /// The store's answers, delivered at once on the calling thread.
    void Complete(const std::string& productName) { NotifyCompleted(productName); }
    // Reaches the listeners registered at that moment, before this call returns.
    void Fail(const std::string& productName) { NotifyFailed(productName); }
};

// Showing or loading an ad changes neither readiness flag and sends no report, so a test steps
// through an ad by setting the flags and calling Fire.
class FakeAds final : public AdService {
public:
    bool interstitialReady = true;
    bool rewardedReady = true;
    std::string appKey;
    std::vector<AdKind> shown;
    std::vector<AdKind> loads;

    void Initialize(const std::string& key) override { appKey = key; }
    bool IsReady(AdKind kind) const override {
        return kind == AdKind::Rewarded ? rewardedReady : interstitialReady;
    }
    // Records the call even when that kind is not ready, which lets a test catch a caller that
    // skipped IsReady.
    void Show(AdKind kind) override { shown.push_back(kind); }
    void Load(AdKind kind) override { loads.push_back(kind); }

    /// Fires a report on the calling thread (tests call it from other threads too).
    void Fire(AdReport report) { Report(report); }
};

// The `loaded` flag and the notifications are separate: FireLoaded leaves the flag alone, and
// LoadAd or Show does not change it either. Set the flag first if the loaded handler will ask
// IsLoaded.
class FakeRewardedVideo final : public RewardedVideoSdk {
public:
    std::string appId;
    std::vector<std::string> requests;  // ad unit ids
    bool loaded = false;
    int shows = 0;

    void Initialize(const std::string& id) override { appId = id; }
    void LoadAd(const std::string& adUnitId) override { requests.push_back(adUnitId); }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }

    void FireLoaded() { NotifyLoaded(); }
    void FireFailedToLoad(const std::string& message) { NotifyFailedToLoad(message); }
    // The defaults suit tests that only need some reward to arrive.
    void FireRewarded(const std::string& type = "Reward", double amount = 1) { NotifyRewarded(type, amount); }
};

// With autoAnswer the callback runs inside Show, before it returns; without it the callback is
// kept until the test answers.
class FakeReview final : public ReviewPrompt {
public:
    /// Answered at once when set; otherwise the prompt waits for Answer().
    bool autoAnswer = true;
    // Used only by the automatic mode; Answer takes its own value.
    ReviewAnswer answer = ReviewAnswer::Postpone;
    int shows = 0;
    ReviewTexts lastTexts;

    void Show(const ReviewTexts& texts, std::function<void(ReviewAnswer)> onAnswer) override;
    /// Answers the waiting prompt, if any.
    void Answer(ReviewAnswer a);

private:
    // Holds one callback at most: a second waiting Show replaces the first, which is then never
    // answered.
    std::function<void(ReviewAnswer)> pending_;
};

class FakeAlerts final : public Alerts {
public:
    struct Shown {
        std::string title, message;
    };
    std::vector<Shown> shown;

    void Show(const std::string& title, const std::string& message, std::function<void()> onClosed) override {
        shown.push_back({title, message});
        // The alert counts as dismissed at once, so whatever follows it runs before Show returns.
        if (onClosed) onClosed();
    }
};

// Records each link and reports success, so a caller's path for a link that cannot be opened is
// not exercised.
class FakeLinks final : public LinkOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

class FakeNetwork final : public Reachability {
public:
    bool online = true;
    bool HasInternet() const override { return online; }
};

class FakeDevice final : public DeviceInfo {
public:
    // IsVietnamese compares this with "vi", so it is false until a test changes the language.
    std::string language = "en";
    DevicePlatform platform = DevicePlatform::Android;
    std::string appName = "Test App";
    std::string appId = "com.example.test";
    std::string appVersion = "1.0";
    /// The clock tests play on.
    LocalDateTime now{2024, 3, 15, 10, 0, 0};

    std::string Language() const override { return language; }
    // Replaces the system clock with a fixed time that stands still until the test assigns `now`,
    // for instance to step over midnight.
    LocalDateTime Now() const override { return now; }
    DevicePlatform Platform() const override { return platform; }
    std::string AppName() const override { return appName; }
    std::string AppId() const override { return appId; }
    std::string AppVersion() const override { return appVersion; }
};

// Plain pointers that own nothing; they stay null in a default-built set, and Install fills them.
struct TestServices {
    FakeFacebook* facebook = nullptr;
    FakeGoogle* google = nullptr;
    FakePurchases* purchases = nullptr;
    FakeAds* ads = nullptr;
    FakeRewardedVideo* video = nullptr;
    FakeReview* review = nullptr;
    FakeAlerts* alerts = nullptr;
    FakeLinks* links = nullptr;
    FakeNetwork* network = nullptr;
    FakeDevice* device = nullptr;

    static TestServices Install();
};
