/*
 * Runs a pickup from drop to payout. Start finds the target by tag and schedules AfterOneSecond,
 * which plays the sound and moves the object; on arrival CompleteWay pays coins and diamonds,
 * CompleteWay2 pays MP, and both destroy the object. type must be set before Start, which uses it
 * to choose the target to look up.
 */
#include "battle/AllDropController.h"

#include "battle/BattleServices.h"
#include "battle/BattleTags.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"
#include "state/Counter.h"
#include "state/GameManager.h"

void AllDropController::Start() {
    if (type == kMP)
        posMP = GameObject::FindWithTag(BattleTags::kPosMP);
    else
        posCoin = GameObject::FindWithTag(BattleTags::kPosCoin);
    _UIGamePlay = GameObject::FindWithTag(BattleTags::kUIGamePlay);
    // The delay is 0.55 to 0.65 seconds, whatever the method's name says, so pickups that start
    // together can leave at slightly different moments.
    Invoke("AfterOneSecond", Random::Range(0.55f, 0.65f), [this] { AfterOneSecond(); });
}

void AllDropController::AfterOneSecond() {
    if (type == kCoin)
        BattleSound::Coin();
    else if (type == kDiamond)
        BattleSound::Diamond();
    GameObject* target = type == kMP ? posMP.Get() : posCoin.Get();
    // The callback outlives this call, so it holds a Ref and does nothing if the pickup was
    // destroyed in flight.
    Ref<AllDropController> self(this);
    auto arrive = [self] {
        if (!self) return;
        if (self->type == kMP)
            self->CompleteWay2();
        else
            self->CompleteWay();
    };
    // With no counter to fly to, the pickup pays at once.
    if (!target) {
        arrive();
        return;
    }
    Tweens::Move(transform(), target->transform().position(), 0.35f).SetEase(Ease::Linear).OnComplete(arrive);
}

void AllDropController::CompleteWay() {
    if (type == kCoin) {
        if (GameObject* ui = _UIGamePlay.Get())
            if (auto* c = ui->GetComponent<UIGamePlayController>()) c->ShowCoinStage(number);
        // Credited even when there is no HUD to show it.
        Counter::Add(GameManager::totalCoin, number);
    } else {
        Counter::Add(GameManager::diamondInStage, number);
        Counter::Add(GameManager::totalDiamond, number);
    }
    Destroy(&gameObject());
}

void AllDropController::CompleteWay2() {
    // MP is paid only through the controller; without one the pickup just disappears.
    if (GameObject* ui = _UIGamePlay.Get())
        if (auto* c = ui->GetComponent<UIGamePlayController>()) c->AddMP(number);
    Destroy(&gameObject());
}
