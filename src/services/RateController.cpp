/*
 * Shows the rating prompt and turns the player's answer into a link to open. Awake registers the
 * object as App::Rate and reads the two settings that OnAnswer puts into its links. ShowPrompt
 * hands the answer to OnAnswer through a Ref, so an answer that arrives after the object is gone
 * is dropped.
 */
#include "services/RateController.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "services/App.h"
#include "state/GameManager.h"

void RateController::Awake() {
    App::Rate = this;
    IosAppId = Settings::GetString("review.iosAppId", "");
    supportEmail = Settings::GetString("review.supportEmail", "");
}

void RateController::OnDestroy() {
    // Clears the entry only if it still points here, so a later controller stays registered.
    if (App::Rate.Get() == this) App::Rate.Reset();
}

std::string RateController::StoreUrl() {
    return "market://details?id=" + Services::Device().AppId();
}

void RateController::OpenStore() {
    Services::Links().Open(StoreUrl());
}

void RateController::ShowPrompt() {
    Services::Review().Show(texts, [self = Ref<RateController>(this)](ReviewAnswer answer) {
        if (RateController* c = self.Get()) c->OnAnswer(answer);
    });
}

void RateController::OnAnswer(ReviewAnswer answer) {
    switch (answer) {
        case ReviewAnswer::Rate:
            if (Services::Device().Platform() == DevicePlatform::Ios)
                Services::Links().Open("itms-apps://itunes.apple.com/app/id" + IosAppId +
                                       "?action=write-review");
            else
                OpenStore();
            // Set once the link has been requested, whether or not the player then leaves a
            // rating.
            GameManager::rate = 1;
            break;
        case ReviewAnswer::Feedback:
            if (supportEmail.empty())
                Log::Warn("no support address set (review.supportEmail); the mail opens without one");
            Services::Links().Open("mailto:" + supportEmail);
            break;
        // Neither answer touches GameManager::rate.
        case ReviewAnswer::Postpone:
        case ReviewAnswer::Refuse:
            break;
    }
}
