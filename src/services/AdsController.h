#pragma once
// Interstitial and rewarded ads through the ad service, with one pending completion callback.
// A show request replaces the pending callback; the callback gets true when the ad was shown
// to its end, false at once (next main-thread turn) when there is no internet or no ad ready.
// A skipped rewarded video reports nothing, so its callback is never called. Completions
// always run on the main thread, through the engine's task queue, whatever thread the ad
// service reports on.
#include <functional>

#include "engine/core/Component.h"

enum class AdReport;

class AdsController : public Behaviour {
public:
    std::function<void(bool)> onCompleteShowAd;

    bool IsRewardedAdReady() const;
    bool IsInterstitialReady() const;
    void ShowInterstitialAd(std::function<void(bool)> onComplete);
    void ShowRewardedAd(std::function<void(bool)> onComplete);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool rewarded, std::function<void(bool)> onComplete);
    /// Queues the completion for the main thread. Callable from any thread.
    void Complete(bool value);
    /// Main thread: calls the pending callback once and clears it.
    void RunCompletion(bool value);
    void OnReport(AdReport report);
};
