/*
 * Deals area damage around the effect's own position, with the type number choosing radius, timing
 * and status effect. Start either begins the timed pulses of type 6 or hooks the skeleton, whose
 * events lead to ActiveSkill and whose completion destroys the object. Both routes, and the
 * immediate hit of type 3, end in KillEnemyInRegion.
 */
#include "battle/CompleteSkeletonAnim.h"

#include <vector>

#include "battle/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Random.h"
#include "state/GameManager.h"

void CompleteSkeletonAnim::Start() {
    if (type == 6) {
        FirePanda();
        return;
    }
    SkeletonAnimation* s = skeleton.Get();
    // Without its animation an effect would never end; it goes after a moment instead.
    if (!s || !s->valid()) Destroy(&gameObject(), 1.0f);
    if (s) {
        s->AddCompleteListener([this](const TrackEntry& e) { AnimComplete(e.animationName); }, this);
        s->AddEventListener([this](const TrackEntry&, const SkeletonEvent& ev) { ActiveSkill(ev.name); },
                            this);
    }
    if (type == 3) KillEnemyInRegion(2.0f);
}

void CompleteSkeletonAnim::randomCrit() {
    isCrit = Random::Range(0.0f, 100.0f) < maxCritRate;
}

void CompleteSkeletonAnim::AnimComplete(const std::string&) {
    Destroy(&gameObject());
}

// The event's name is not looked at, so each event in the animation deals another round of damage
// for these types.
void CompleteSkeletonAnim::ActiveSkill(const std::string&) {
    if (type == 4 || type == 5 || type == 9)
        KillEnemyInRegion(2.5f);
    else if (type == 7)
        KillEnemyInRegion(4.5f);
}

void CompleteSkeletonAnim::FirePanda() {
    // With count starting at 0, pulses land at about 0, 0.15 and 0.3 seconds, and the fourth call
    // ends the chain.
    if (count > 2) return;
    count += 1;
    KillEnemyInRegion(2.2f);
    Invoke("FirePanda", 0.15f, [this] { FirePanda(); });
}

void CompleteSkeletonAnim::KillEnemyInRegion(float distanceAttack) {
    // A hit can end a sheep and its hidden enemy with it, which edits the list: walk a copy.
    const std::vector<Ref<GameObject>> enemies = GameManager::AllEnemy;
    const Vec3 me = transform().position();
    for (const Ref<GameObject>& ref : enemies) {
        GameObject* obj = ref.Get();
        if (!obj) continue;
        auto* enemy = obj->GetComponent<EnemyController>();
        if (!enemy) continue;
        // Crit is rolled anew for each enemy, while type 3 keeps the isCrit it was given.
        if (type != 3) randomCrit();
        distance = Vec3::Distance(me, obj->transform().position());
        if (distance >= distanceAttack) continue;
        // The hit comes first, so an enemy it kills ignores the Sock or Slow that follows.
        enemy->get_hit(damage, isCrit, dmgReduce, armorPene);
        switch (type) {
            case 3:
                enemy->Sock(3.0f);
                break;
            case 5:
                enemy->Sock(4.0f);
                break;
            case 7:
                enemy->Slow(3.0f, 5);
                break;
            case 9:
                enemy->Repel();
                break;
            default:
                break;
        }
    }
}
