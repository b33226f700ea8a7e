/*
 * Draws a gift as the panel starts, shows the matching picture, and pays the gift when the
 * rewarded video completes. The drawn gift lives in shared progress state rather than in the
 * panel, so it can still be paid after the panel has gone. Draw has to run before the pictures are
 * chosen, because BonusGift decides between them.
 */
#include "services/store/SystemGiftController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "services/AdsController.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/store/VideoGiftRules.h"
#include "state/GameManager.h"
#include "state/Progress.h"

void SystemGiftController::Start() {
    OpenBoard();
    VideoGiftRules::Draw(Progress::Live(), listTam);
    const bool diamonds = GameManager::BonusGift == 1;
    if (GameObject* d = bonusDiamond.Get()) d->SetActive(diamonds);
    if (GameObject* s = bonusSoul.Get()) s->SetActive(!diamonds);
    // Draw sets typeSoul only for a soul gift, so the head is left alone for diamonds.
    if (!diamonds)
        if (SpriteRenderer* head = spriteHead.Get()) head->SetSprite(GameManager::nameIconHr[typeSoul]);
}

void SystemGiftController::OnclickWatch() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    AdsController* ads = App::Ad.Get();
    if (!ads) {
        // Without an ads controller the request counts as unwatched: the error alert shows and the
        // panel closes.
        OnWatched(false);
        return;
    }
    // The callback keeps a Ref instead of a raw `this`, because the panel may be destroyed before
    // the video ends; Get() then gives null.
    ads->ShowRewardedAd([self = Ref<SystemGiftController>(this)](bool watched) {
        if (SystemGiftController* c = self.Get())
            c->OnWatched(watched);
        else if (watched)
            GiftReward::Grant(Progress::Live());  // watched to the end: paid even if the panel went meanwhile
    });
}

void SystemGiftController::OnWatched(bool watched) {
    if (watched) GiftReward::Grant(Progress::Live());
    const bool vi = Services::Device().IsVietnamese();
    Services::Alert().Show(App::kDisplayName,
                           watched ? GiftReward::SuccessText(vi) : GiftReward::ErrorText(vi));
    CloseNow();
}

void SystemGiftController::OnclickClose() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    CloseNow();
}
