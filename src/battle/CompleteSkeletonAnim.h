#pragma once
// An animated area effect (lightning, explosion, skill effect): hurts every enemy within a
// radius, once or in pulses, and removes itself when its animation completes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SkeletonAnimation;

class CompleteSkeletonAnim : public Behaviour {
public:
    int type = 0;
    int damage = 0;
    int dmgReduce = 0;
    float armorPene = 0;
    float maxCritRate = 0;
    bool isCrit = false;
    int count = 0;
    float distance = 0;
    Ref<SkeletonAnimation> skeleton;

    void KillEnemyInRegion(float distanceAttack);
    void FirePanda();
    void randomCrit();

protected:
    void Start() override;

private:
    void AnimComplete(const std::string& name);
    void ActiveSkill(const std::string& eventName);
};
