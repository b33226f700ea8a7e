#pragma once
// Advertising: the ad service (interstitial and rewarded ads) and the mobile ads SDK's
// rewarded video. Both may report from any thread; whoever handles a report must move to
// the main thread first (MainThread::Post).
#include <functional>
#include <mutex>
#include <string>

enum class AdKind { Interstitial, Rewarded };

enum class AdReport {
    InterstitialClosed,  // an interstitial was shown and closed
    RewardedWatched,     // a rewarded video was watched to the end (a skipped one reports nothing)
};

class AdService {
public:
    virtual ~AdService() = default;
    /// Starts the service with the app key (a secret: never logged) and loads the first ads.
    virtual void Initialize(const std::string& appKey) = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    /// Shows a ready ad. Showing one that is not ready does nothing.
    virtual void Show(AdKind kind) = 0;
    /// Loads the next ad of that kind.
    virtual void Load(AdKind kind) = 0;

    /// Where reports go. Thread-safe; the handler may be called on any thread.
    void SetReportHandler(std::function<void(AdReport)> handler);

protected:
    /// Delivers a report to the handler, if any. Callable from any thread.
    void Report(AdReport report);

private:
    std::mutex mutex_;
    std::function<void(AdReport)> handler_;
};

struct RewardedVideoHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void(const std::string& rewardType, double amount)> rewarded;
};

class RewardedVideoSdk {
public:
    virtual ~RewardedVideoSdk() = default;
    /// Starts the SDK with the ad app id (a secret: never logged).
    virtual void Initialize(const std::string& appId) = 0;
    /// Requests a rewarded video for the ad unit (a secret) with a default request.
    virtual void LoadAd(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    /// Thread-safe; the handlers may be called on any thread.
    void SetHandlers(RewardedVideoHandlers handlers);

protected:
    void NotifyLoaded();
    void NotifyFailedToLoad(const std::string& message);
    void NotifyRewarded(const std::string& rewardType, double amount);

private:
    RewardedVideoHandlers Copy();
    std::mutex mutex_;
    RewardedVideoHandlers handlers_;
};
