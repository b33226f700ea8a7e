// Desktop ads: a full-screen simulated ad with a countdown and a skip (or close) button. An ad
// is ready once its load delay has passed and the settings allow it ("ads.interstitialReady",
// "ads.rewardedReady"); "ads.rewardedOutcome" "skipped" makes a video that runs to its end go
// unrewarded, as if the player had skipped it. The ids and keys are secrets: never logged.
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/services/Ads.h"
#include "engine/services/desktop/DesktopFactories.h"
#include "engine/services/desktop/DesktopUi.h"
#include "engine/time/Time.h"

namespace {

bool RewardedRunsCount() {
    const std::string outcome = Settings::GetString("ads.rewardedOutcome", "watched");
    if (outcome != "watched" && outcome != "skipped")
        Log::Once(LogLevel::Warning, "ads.rewardedOutcome",
                  "setting ads.rewardedOutcome should be \"watched\" or \"skipped\"; using watched");
    return outcome != "skipped";
}

class DesktopAds final : public AdService {
public:
    void Initialize(const std::string& appKey) override {
        if (initialized_) return;
        initialized_ = true;
        Log::Debug("Ads (desktop): started{}", appKey.empty() ? " without an app key" : "");
        Load(AdKind::Interstitial);
        Load(AdKind::Rewarded);
    }

    bool IsReady(AdKind kind) const override {
        const Slot& s = slot(kind);
        const bool allowed =
            Settings::GetBool(kind == AdKind::Rewarded ? "ads.rewardedReady" : "ads.interstitialReady", true);
        return initialized_ && allowed && !showing_ && s.loading &&
               Time::unscaledTimeExact + 1e-9 >= s.readyAt;
    }

    void Show(AdKind kind) override {
        if (!IsReady(kind)) {
            Log::Debug("Ads (desktop): no {} ad ready to show", Name(kind));
            return;
        }
        slot(kind).loading = false;  // this ad is used up; the game asks for the next one
        showing_ = true;
        const bool rewarded = kind == AdKind::Rewarded;
        DesktopUi::ShowAd(rewarded, DesktopServices::kAdSeconds, life_.Guard([this, rewarded](bool ranToEnd) {
            showing_ = false;
            if (!rewarded) {
                Report(AdReport::InterstitialClosed);
                return;
            }
            // Like real video networks, the next video loads by itself; a skipped one is
            // never reported, so the game would not ask.
            Load(AdKind::Rewarded);
            if (ranToEnd && RewardedRunsCount()) Report(AdReport::RewardedWatched);
        }));
    }

    void Load(AdKind kind) override {
        Slot& s = slot(kind);
        if (s.loading) return;
        s.loading = true;
        s.readyAt = Time::unscaledTimeExact + DesktopServices::kAdLoadSeconds;
    }

private:
    struct Slot {
        bool loading = false;  // asked for and not yet shown
        double readyAt = 0;
    };
    static const char* Name(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }
    Slot& slot(AdKind kind) { return kind == AdKind::Rewarded ? rewarded_ : interstitial_; }
    const Slot& slot(AdKind kind) const { return kind == AdKind::Rewarded ? rewarded_ : interstitial_; }

    bool initialized_ = false;
    bool showing_ = false;
    Slot interstitial_, rewarded_;
    DesktopServices::Lifetime life_;
};

class DesktopRewardedVideo final : public RewardedVideoSdk {
public:
    void Initialize(const std::string&) override {
        initialized_ = true;
        Log::Debug("Mobile ads (desktop): started");
    }

    void LoadAd(const std::string&) override {
        if (!initialized_) {
            NotifyFailedToLoad("the mobile ads SDK is not initialised");
            return;
        }
        DesktopUi::After(DesktopServices::kAdLoadSeconds, life_.Guard([this] {
            loaded_ = Settings::GetBool("ads.rewardedReady", true);
            if (loaded_)
                NotifyLoaded();
            else
                NotifyFailedToLoad("no fill (ads.rewardedReady is false)");
        }));
    }

    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        if (!loaded_) return;
        loaded_ = false;
        DesktopUi::ShowAd(true, DesktopServices::kAdSeconds, life_.Guard([this](bool ranToEnd) {
            if (ranToEnd && RewardedRunsCount()) NotifyRewarded("Reward", 1);
        }));
    }

private:
    bool initialized_ = false;
    bool loaded_ = false;
    DesktopServices::Lifetime life_;
};

}  // namespace

namespace DesktopServices {
std::unique_ptr<AdService> MakeAds(const DesktopServiceOptions&) {
    return std::make_unique<DesktopAds>();
}
std::unique_ptr<RewardedVideoSdk> MakeRewardedVideo(const DesktopServiceOptions&) {
    return std::make_unique<DesktopRewardedVideo>();
}
}  // namespace DesktopServices
