#pragma once
// A projectile (crossbow arrow, hero projectile, enemy projectile): applies its damage and its
// special effect when its trigger touches an enemy (types below 40) or the castle (40 and up).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Collider2D;
class EnemyController;
class GameObject;

class BulletController : public Behaviour {
public:
    /// 0..39 the player's projectiles, 40 and above the enemies'.
    int type = 0;
    int damageBl = 0;
    int dmgReduce = 0;
    float percentArp = 0;
    float maxCritRate = 0;
    bool ishaveCrit = false;
    bool isRepel = false;
    bool isSock = false;
    bool isTrigger = false;
    /// The battle controller's object (needed by MP-giving projectiles).
    Ref<GameObject> UIGamePlay;

    static constexpr int kFirstEnemyType = 40;
    static constexpr float kLifetime = 1.5f;

    void randomCrit();
    void LoadEffectBrontel(float x, float y, float z);
    void LoadEff(const std::string& nameEff, float x, float y, float z);

protected:
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void HitEnemy(EnemyController& enemy);
    bool spent_ = false;
};
