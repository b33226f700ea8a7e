/*
 * Forwards the battle's sound and ad requests to the shared audio, ad and rating services. The ad
 * calls look up their controller at the time of the call and cope with its absence, so a battle
 * can run without the ad runtime.
 */
#include "battle/BattleServices.h"

#include "engine/services/Ads.h"
#include "engine/services/Services.h"
#include "services/AdsController.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/RateController.h"

namespace BattleSound {
void ButtonAll() {
    AudioController::Play(&AudioController::SoundButtonAll);
}
void Win() {
    AudioController::Play(&AudioController::SoundWin);
}
void Lose() {
    AudioController::Play(&AudioController::SoundLose);
}
void CrossBow() {
    AudioController::Play(&AudioController::SoundCrossBow);
}
void Coin() {
    AudioController::Play(&AudioController::SoundCoin);
}
void Diamond() {
    AudioController::Play(&AudioController::SoundDiamond);
}
}  // namespace BattleSound

namespace BattleAds {

// Without the ad runtime (a battle started straight from the command line) there is nothing
// to show and nothing to wait for.
void RequestInterstitial() {
    if (App::RuntimeStarted()) Services::Ads().Load(AdKind::Interstitial);
}

void ShowInterstitialAd() {
    if (AdsController* ads = App::Ad.Get()) ads->ShowInterstitialAd({});
}

void ShowRatePrompt() {
    if (RateController* rate = App::Rate.Get()) rate->ShowPrompt();
}

bool IsRewardedAdReady() {
    const AdsController* ads = App::Ad.Get();
    // Without a controller the answer is false, so a caller can use this alone to decide whether
    // to offer a video.
    return ads && ads->IsRewardedAdReady();
}

void ShowRewardedAd(std::function<void(bool)> done) {
    AdsController* ads = App::Ad.Get();
    if (!ads) {
        // Reports failure at once, before this function returns, so a caller waiting for the
        // answer is not left hanging.
        if (done) done(false);
        return;
    }
    ads->ShowRewardedAd(std::move(done));
}

}  // namespace BattleAds
