/*
 * Shows interstitial and rewarded ads and answers the caller through a single stored callback.
 * Show() stores it, then either starts the ad or queues the answer false when there is no internet
 * or no ad ready. A report from the ad service is moved to the main thread, where it answers true
 * and loads the next ad.
 */
#include "services/AdsController.h"

#include "engine/core/MainThread.h"
#include "engine/services/Ads.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "services/App.h"

void AdsController::Awake() {
    App::Ad = this;
}

void AdsController::OnEnable() {
    // Reports may come on another thread: touch nothing there, hop to the main thread first.
    Services::Ads().SetReportHandler([self = Ref<AdsController>(this)](AdReport report) {
        MainThread::Post([self, report] {
            // The controller may be destroyed while the call waits in the queue, so it is looked
            // up again here.
            if (AdsController* c = self.Get()) c->OnReport(report);
        });
    });
}

void AdsController::OnDisable() {
    Services::Ads().SetReportHandler(nullptr);
}

void AdsController::OnDestroy() {
    // Clears the global entry only while it still points here, so a newer controller keeps its
    // place.
    if (App::Ad.Get() == this) App::Ad.Reset();
}

bool AdsController::IsRewardedAdReady() const {
    return Services::Ads().IsReady(AdKind::Rewarded);
}
bool AdsController::IsInterstitialReady() const {
    return Services::Ads().IsReady(AdKind::Interstitial);
}

void AdsController::ShowInterstitialAd(std::function<void(bool)> onComplete) {
    Show(false, std::move(onComplete));
}
void AdsController::ShowRewardedAd(std::function<void(bool)> onComplete) {
    Show(true, std::move(onComplete));
}

void AdsController::Show(bool rewarded, std::function<void(bool)> onComplete) {
    onCompleteShowAd = std::move(onComplete);
    const AdKind kind = rewarded ? AdKind::Rewarded : AdKind::Interstitial;
    AdService& ads = Services::Ads();
    if (Services::Network().HasInternet() && ads.IsReady(kind)) {
        ads.Show(kind);
        return;
    }
    Complete(false);
}

// Already on the main thread (the report handler queued it).
void AdsController::OnReport(AdReport report) {
    RunCompletion(true);
    Services::Ads().Load(report == AdReport::InterstitialClosed ? AdKind::Interstitial : AdKind::Rewarded);
}

// Queued rather than called directly, so the caller's callback does not run inside its own Show
// call.
void AdsController::Complete(bool value) {
    MainThread::Post([self = Ref<AdsController>(this), value] {
        if (AdsController* c = self.Get()) c->RunCompletion(value);
    });
}

void AdsController::RunCompletion(bool value) {
    // The callback is taken out before it runs: if it starts another ad, the newly stored callback
    // is not wiped afterwards, and the old one cannot run twice.
    auto callback = std::move(onCompleteShowAd);
    onCompleteShowAd = nullptr;
    if (callback) callback(value);
}
