/*
 * Runs the pause panel's buttons. Continue, replay and home share one flag, so only the first of
 * them acts, while the sound button does not set it. Each way out also has to end the pause by
 * restoring the time scale.
 */
#include "battle/SystemPauseController.h"

#include "battle/BattleServices.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScene.h"
#include "state/GameManager.h"

void SystemPauseController::Start() {
    if (GameObject* b = body.Get()) UiPanel::Open(*b);
    if (GameManager::stage == GameManager::kGoblinMineStage || GameManager::isDragon)
        if (GameObject* r = btnReplay.Get()) r->SetActive(false);
    SetSound();
}

void SystemPauseController::SetSound() {
    if (SpriteRenderer* s = spriteSound.Get())
        s->SetSprite(GameManager::key_sound != 0 ? "soundopen" : "soundnot");
}

void SystemPauseController::OnclickBtnSound() {
    BattleSound::ButtonAll();
    // Any non-zero value counts as on, so a value of 2 turns to 0 and the next press gives 1.
    GameManager::key_sound = GameManager::key_sound == 0 ? 1 : 0;
    SetSound();
}

void SystemPauseController::OnclickContinue() {
    if (leaving_) return;
    leaving_ = true;
    BattleSound::ButtonAll();
    // The battle screen sets the time scale itself here, where the other two exits force it to 1.
    if (GameObject* ui = _UIGamePlay.Get())
        if (auto* c = ui->GetComponent<UIGamePlayController>()) c->SetTimeScale();
    // Without a body there is nothing to animate shut, so the panel is removed at once.
    if (GameObject* b = body.Get())
        UiPanel::Close(gameObject(), *b, nullptr);
    else
        Destroy(&gameObject());
}

void SystemPauseController::OnclickReplay() {
    if (leaving_) return;
    leaving_ = true;
    // The time scale is global, so it is reset before loading; otherwise the next scene would
    // start at the pause's scale of 0.
    Time::timeScale = 1;
    UiScene::LoadAfterClick(*this, "LoadingGamePlay", [] { BattleSound::ButtonAll(); });
}

void SystemPauseController::OnclickHome() {
    if (leaving_) return;
    leaving_ = true;
    Time::timeScale = 1;
    UiScene::LoadAfterClick(*this, "LoadingSelectMap", [] { BattleSound::ButtonAll(); });
}
