/*
 * Carries a projectile from launch to impact. A trigger contact is sorted by tag and type: player
 * projectiles go through HitEnemy, which rolls the crit, applies the type's effect and deals the
 * damage, while enemy projectiles hurt the castle. Some types pass part or all of their damage to
 * a spawned effect object, which gets the same damage, crit and penetration values.
 */
#include "battle/BulletController.h"

#include "battle/BattleTags.h"
#include "battle/CastleController.h"
#include "battle/CompleteSkeletonAnim.h"
#include "battle/EnemyController.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Random.h"

namespace {
bool Pierces(int type) {
    // These types survive a hit and can strike further enemies until their lifetime runs out.
    return type == 4 || type == 11 || type == 12;
}
bool Repels(int type) {
    return type == 2 || type == 4 || type == 9 || type == 11 || type == 12;
}
}  // namespace

void BulletController::Start() {
    Destroy(&gameObject(), kLifetime);
}

void BulletController::randomCrit() {
    ishaveCrit = Random::Range(0.0f, 100.0f) < maxCritRate;
}

void BulletController::OnTriggerEnter2D(Collider2D& other) {
    // Set after a castle hit, so a further contact reported for the same projectile cannot damage
    // the castle twice.
    if (spent_) return;
    GameObject& o = other.gameObject();
    if (o.CompareTag(BattleTags::kEnemy) && type < kFirstEnemyType) {
        if (auto* enemy = o.GetComponentInParent<EnemyController>()) HitEnemy(*enemy);
    } else if (o.CompareTag(BattleTags::kCastle) && type >= kFirstEnemyType) {
        if (auto* castle = o.GetComponentInParent<CastleController>()) castle->get_hit(damageBl);
        spent_ = true;
        Destroy(&gameObject());
    }
}

void BulletController::HitEnemy(EnemyController& enemy) {
    // Rolled anew for each enemy touched, and before the switch, because the effects copy
    // ishaveCrit when they are created.
    randomCrit();
    const Vec3 p = enemy.transform().position();
    switch (type) {
        // This type makes no direct get_hit call below; its damage travels with the effect.
        case 3:
            LoadEffectBrontel(p.x, p.y + 0.5f, p.z);
            break;
        case 5:
            enemy.Sock(3.5f);
            break;
        case 6:
            LoadEff("EffPanda", p.x, p.y, p.z);
            break;
        case 7:
            LoadEff("EffGlacine", p.x, p.y, p.z);
            enemy.Slow(3.0f, 3);
            break;
        case 8:
            enemy.Sock(5.0f);
            break;
        case 10:
            enemy.Slow(4.0f, 5);
            break;
        case 14:
            enemy.Slow(5.0f, 5);
            break;
        default:
            if (Repels(type)) enemy.Repel();
            break;
    }
    if (type == 0 || type == 1) {
        // Types 0 and 1 damage just the first enemy they touch, even if they overlap several
        // before they are gone.
        if (!isTrigger) {
            isTrigger = true;
            enemy.get_hit(damageBl, ishaveCrit, dmgReduce, percentArp);
        }
        if (type == 1)
            if (GameObject* ui = UIGamePlay.Get())
                if (auto* c = ui->GetComponent<UIGamePlayController>()) c->AddMP(2);
    } else if (type != 3) {
        enemy.get_hit(damageBl, ishaveCrit, dmgReduce, percentArp);
    }
    if (type == 15) {
        enemy.ShowSheep();
        LoadEff("EffSheep", p.x, p.y, p.z);
    }
    // Types 5 and 8 have already applied their own longer durations, 3.5 and 5.0, so the general
    // 2.0 is left out for them.
    if (isSock && type != 5 && type != 8) enemy.Sock(2.0f);
    if (isRepel && type != 4 && type != 9 && type != 11 && type != 12) enemy.Repel();
    if (!Pierces(type)) Destroy(&gameObject());
}

void BulletController::LoadEffectBrontel(float x, float y, float z) {
    GameObject* fx = Resources::Instantiate("Effect/EffBrontel", Vec3{x, y, z});
    if (!fx) return;
    if (auto* a = fx->GetComponent<CompleteSkeletonAnim>()) {
        a->damage = damageBl;
        a->isCrit = ishaveCrit;
        a->armorPene = percentArp;
    }
}

void BulletController::LoadEff(const std::string& nameEff, float x, float y, float z) {
    GameObject* fx = Resources::Instantiate("Effect/" + nameEff, Vec3{x, y, z});
    if (!fx) return;
    if (auto* a = fx->GetComponent<CompleteSkeletonAnim>()) {
        a->damage = damageBl;
        a->isCrit = ishaveCrit;
        a->armorPene = percentArp;
    }
    // Removes the effect after a fixed time; LoadEffectBrontel sets no such limit on the one it
    // creates.
    Destroy(fx, 0.55f);
}
