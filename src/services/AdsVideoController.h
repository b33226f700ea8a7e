#pragma once
// A rewarded video requested straight from the mobile ads SDK when its scene starts. When the
// SDK reports a reward the gift is granted (or, with isDouble, the open win panel's gold is
// doubled through the "WatchAds" event) and after 1 s the success message is shown.
#include "engine/core/Component.h"

class RewardedVideoSdk;

class AdsVideoController : public Behaviour {
public:
    /// The SDK's rewarded-video object.
    static RewardedVideoSdk& rewardBasedVideo();
    /// The reward doubles the battle gold instead of paying the gift.
    static inline bool isDouble = false;

    static constexpr float kMessageDelay = 1.0f;
    static constexpr const char* kRewardMessage = "The Gift has been received successfully!";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleRewardBasedVideoRewarded();
    bool handlersSet_ = false;
};
