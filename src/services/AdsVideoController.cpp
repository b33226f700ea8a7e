#include "services/AdsVideoController.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Settings.h"
#include "engine/services/Ads.h"
#include "engine/services/Services.h"
#include "services/DialogManager.h"
#include "services/EventManager.h"
#include "services/GiftReward.h"
#include "state/Progress.h"

RewardedVideoSdk& AdsVideoController::rewardBasedVideo() {
    return Services::RewardedVideo();
}

void AdsVideoController::Start() {
    RewardedVideoSdk& sdk = rewardBasedVideo();
    // The ad app id and unit id are secrets: handed over, never logged.
    sdk.Initialize(Settings::GetString("ads.videoAppId", ""));
    const Ref<AdsVideoController> self(this);
    // The SDK may notify on its own thread; everything is handled on the main thread.
    RewardedVideoHandlers handlers;
    handlers.loaded = [] { MainThread::Post([] { Log::Debug("Rewarded video loaded"); }); };
    handlers.failedToLoad = [](const std::string& message) {
        MainThread::Post([message] { Log::Info("Rewarded video failed to load: {}", message); });
    };
    handlers.rewarded = [self](const std::string&, double) {
        MainThread::Post([self] {
            if (AdsVideoController* c = self.Get()) c->HandleRewardBasedVideoRewarded();
        });
    };
    sdk.SetHandlers(std::move(handlers));
    handlersSet_ = true;
    sdk.LoadAd(Settings::GetString("ads.videoUnitId", ""));
}

void AdsVideoController::OnDestroy() {
    if (handlersSet_) rewardBasedVideo().SetHandlers({});
}

void AdsVideoController::HandleRewardBasedVideoRewarded() {
    // Granted at once, so leaving the scene during the message delay loses nothing.
    if (isDouble)
        EventManager::TriggerEvent(EventManager::kWatchAds);
    else
        GiftReward::Grant(Progress::Live());
    Invoke("ShowRewardMessage", kMessageDelay,
           [] { DialogManager::instance().ShowMessageDialog(kRewardMessage); });
}
