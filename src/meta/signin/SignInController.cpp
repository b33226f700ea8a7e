/*
 * Shows the state of the sign-in calendar and hands claims to the rules. Start derives countPos
 * from the day states, sets the claimed marks and places the frame, then SetBonus turns the day at
 * countPos into a button look. A click on the button runs SignInRules::Claim on the live progress
 * and calls SetBonus again, so both rely on the countPos that Start has set.
 */
#include "meta/signin/SignInController.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/signin/SignInRules.h"
#include "services/AudioController.h"
#include "state/Progress.h"

void SignInController::Start() {
    OpenBoard();
    countPos = -1;
    // States 2, 2, 1, 0 and so on give countPos 2: marks on the first two tiles, the frame on the
    // third. Locked tiles are skipped and keep the hidden mark they were built with.
    for (size_t i = 0; i < GameManager::BonusSignIn.size(); ++i) {
        const int e = GameManager::BonusSignIn[i];
        if (e <= SignInRules::kLocked) continue;
        if (GameObject* mark = imgReceived[i].Get()) mark->SetActive(e == SignInRules::kClaimed);
        countPos += 1;
    }
    if (GameObject* frame = Selected.Get()) {
        frame->SetActive(countPos >= 0);
        if (countPos >= 0)
            if (GameObject* at = posBonus[static_cast<size_t>(countPos)].Get())
                frame->transform().localPosition = at->transform().localPosition + Vec3{0, 0, -0.03f};
    }
    SetBonus();
}

void SignInController::SetButton(bool enabled, const char* text) {
    if (GameObject* b = btnReceive.Get()) {
        if (auto* s = b->GetComponent<SpriteRenderer>()) s->SetSprite(enabled ? "summonbut" : "yilingbut");
        if (auto* area = b->GetComponent<ClickArea>()) area->SetEnabled(enabled);
    }
    if (TextMesh* t = textMeshbtnReceive.Get()) t->text = text;
}

void SignInController::SetBonus() {
    if (countPos < 0) {
        SetButton(false, "Receive");
        return;
    }
    const size_t day = static_cast<size_t>(countPos);
    if (GameManager::BonusSignIn[day] == SignInRules::kClaimed) {
        SetButton(false, "Received");
        if (GameObject* mark = imgReceived[day].Get()) mark->SetActive(true);
    } else {
        SetButton(true, "Receive");
    }
}

void SignInController::OnclickReceive() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    // The result can be ignored because SetBonus reads the day's state again. countPos stays right
    // too, since a claimed day is still above 0.
    SignInRules::Claim(Progress::Live(), countPos);
    SetBonus();
}

void SignInController::OnclickClose() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    CloseBoard();
}
