/*
 * Holds the castle's health, defence and stars, and owns the set-up of its crossbow. Start derives
 * the values from the castle grade, equipment and talents; get_hit then lowers the health and
 * BuffHP raises it, both keeping the health bar and BattleReport in step. When the health runs
 * out, get_hit reports the loss to the battle controller once. The Set...Again methods apply later
 * boosts to the defence or pass them to the crossbow.
 */
#include "battle/CastleController.h"

#include <cmath>
#include <string>

#include "battle/BattleModule.h"
#include "battle/BattleRules.h"
#include "battle/CrossbowController.h"
#include "battle/TextMeshController.h"
#include "battle/UIGamePlayController.h"
#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Random.h"
#include "state/GameManager.h"

using BattleRules::Talent;

void CastleController::Start() {
    SetInfoCastle();
}

void CastleController::SetInfoCastle() {
    InfoCastle = ReadDataController::Service().GetTownGradeAtLevel(GameManager::levelCastle);
    if (!InfoCastle) {
        Log::Warn("no castle grade for level {}; the castle fights on its equipment alone",
                  GameManager::levelCastle);
        // An all-default grade keeps InfoCastle filled, since the lines below and InstanceCrossBow
        // dereference it without a check.
        InfoCastle = TownGrade{};
    }
    if (TextMesh* t = textMeshlevelCastle.Get()) t->text = std::to_string(GameManager::levelCastle);
    healthMaxHouse = static_cast<float>(
        BattleRules::CastleMaxHP(GameManager::HPCastle, InfoCastle->maxhp, Talent(4), Talent(7)));
    currentHealthHouse = healthMaxHouse;
    def = BattleRules::CastleDefence(GameManager::DefCastle, InfoCastle->defense, Talent(5));
    BattleReport::SetCastle(currentHealthHouse, healthMaxHouse);
    // Comes after the grade is loaded, because the crossbow takes its attack and crit rate from
    // it.
    InstanceCrossBow();
}

void CastleController::InstanceCrossBow() {
    GameObject* bow = Resources::Instantiate("UIGamePlay/ArmBase", &gameObject());
    if (!bow) return;
    bow->transform().localPosition = {1.7f, 0, 0};
    crossbow = bow;
    if (auto* c = bow->GetComponent<CrossbowController>()) {
        c->damageCrossbow =
            BattleRules::CrossbowDamage(GameManager::AtkCastle, InfoCastle->attack, Talent(0));
        c->critRate = InfoCastle->critrate + static_cast<float>(Talent(1));
        // The talent shortens the time between attacks by a percentage of one second: a value of
        // 20 gives 0.8.
        c->timeAttack = 1.0f - static_cast<float>(Talent(3)) / 100.0f;
        c->armorPene = static_cast<float>(Talent(2));
    }
}

// Gives null when the bow was not created, is gone or lacks the component; callers then skip their
// change.
CrossbowController* CastleController::Crossbow() const {
    GameObject* bow = crossbow.Get();
    return bow ? bow->GetComponent<CrossbowController>() : nullptr;
}

void CastleController::SetClip(float x) {
    // The bar is drawn by sliding its clip: x is 0 at full health and reaches -1 when empty.
    if (SpriteRenderer* s = clipHealthHouse.Get()) s->clip = {x, 0, 1, 1};
}

void CastleController::get_hit(int damage) {
    // Once the battle has ended (the win sequence has begun) nothing damages the castle: a shot
    // still in flight at the last kill cannot take the stars the castle had at the win.
    if (UIGamePlayController* ui = _UIGamePlay.Get(); ui && ui->Ended()) return;
    const float r = Random::Range(0.0f, 100.0f);
    if (BattleRules::HitLands(r, GameManager::DodgeCastle)) {
        const int dealt = BattleRules::DamageCastle(damage, def);
        currentHealthHouse -= static_cast<float>(dealt);
        // Slides the bar by the share just lost: 50 out of 1000 moves it by -0.05. The check on
        // the maximum avoids dividing by zero.
        if (SpriteRenderer* s = clipHealthHouse.Get(); s && healthMaxHouse > 0)
            SetClip(s->clip.x - static_cast<float>(dealt) / healthMaxHouse);
        BattleReport::SetCastle(currentHealthHouse, healthMaxHouse);
    }
    SetStar();
    // The flag lets the defeat run once, even if more hits arrive with the health already at or
    // below 0. The collider goes off before Lose so that further projectiles no longer touch the
    // castle.
    if (currentHealthHouse <= 0 && !isExplode) {
        isExplode = true;
        if (Collider2D* c = collider.Get()) c->SetEnabled(false);
        if (UIGamePlayController* ui = _UIGamePlay.Get()) ui->Lose();
    }
}

int CastleController::checkStar() {
    star = BattleRules::StarCount(currentHealthHouse, healthMaxHouse);
    return star;
}

void CastleController::SetStar() {
    const int count = checkStar();
    // Stars fill from the first slot: a count of 2 shows two won and one lost. Empty slots are
    // skipped.
    for (int i = 0; i < 3; ++i)
        if (SpriteRenderer* s = spriteStars[static_cast<size_t>(i)].Get())
            s->SetSprite(i < count ? "starwin" : "starlose");
}

void CastleController::BuffHPCastle() {
    const int level = static_cast<int>(std::trunc(GameManager::levelSkilHero[8].x));
    skillbasic = ReadDataController::Service().GetSkillBasicAtLevel(level);
    if (!skillbasic) {
        Log::Warn("no skill values for level {}; the castle is not healed", level);
        return;
    }
    // addHp is a fraction of the maximum, not of the current health: 0.2 with a maximum of 1000
    // heals 200 points.
    const int heal = static_cast<int>(std::trunc(healthMaxHouse * skillbasic->addHp));
    Vec3 at = transform().position();
    if (SpriteRenderer* third = spriteStars[2].Get()) at = third->transform().position();
    // The number shown is the full heal, even when BuffHP below cuts it at the maximum.
    if (GameObject* g = Resources::Instantiate(textMeshHPAdd, at + Vec3{0.3f, -0.5f, 0}))
        if (auto* t = g->GetComponentInChildren<TextMeshController>()) t->numberTextMesh = heal;
    BuffHP(static_cast<float>(heal));
}

void CastleController::BuffHP(float HP) {
    currentHealthHouse += HP;
    // Health is capped here, so overhealing is lost and the bar returns exactly to full.
    if (currentHealthHouse >= healthMaxHouse) {
        currentHealthHouse = healthMaxHouse;
        SetClip(0);
    } else if (healthMaxHouse > 0) {
        // Computed from the health itself rather than shifted as in get_hit: 600 of 1000 gives
        // -0.4.
        SetClip(currentHealthHouse / healthMaxHouse - 1.0f);
    }
    BattleReport::SetCastle(currentHealthHouse, healthMaxHouse);
}

void CastleController::SetAttackSpeedAgain() {
    if (CrossbowController* c = Crossbow()) c->SetAttackSpeedCrossBowAgain();
}

void CastleController::SetAttackAgain() {
    if (CrossbowController* c = Crossbow()) c->SetDmgCrossBowAgain();
}

void CastleController::SetArmorAgain() {
    // Builds on the current defence, so repeated calls compound: with 10 %, 50 becomes 55 and then
    // 60, the fraction being dropped. The crossbow is not involved, unlike in the other boosts.
    def += def * BattleRules::Totem(4) / 100;
}

void CastleController::SetCritAgain() {
    if (CrossbowController* c = Crossbow()) c->SetCritCrossBowAgain();
}
