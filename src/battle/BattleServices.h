#pragma once
// The sounds and ad calls of the battle, in one place, so the controllers read like the game's
// rules ("play the win sound", "show an interstitial") whatever the services look like.
#include <functional>

namespace BattleSound {
void ButtonAll();
void Win();
void Lose();
void CrossBow();
void Coin();
void Diamond();
}  // namespace BattleSound

namespace BattleAds {
void RequestInterstitial();
void ShowInterstitialAd();
void ShowRatePrompt();
bool IsRewardedAdReady();
/// Shows a rewarded video; `done(true)` once it was watched, `done(false)` when it failed.
void ShowRewardedAd(std::function<void(bool watched)> done);
}  // namespace BattleAds
