#pragma once
// The crossbow on the castle: aims by itself at the first enemy ahead (auto) or at the point the
// player touched (manual), and fires one to five arrows per shot by the castle level.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tags.h"
#include "engine/render/SpriteAtlas.h"

class Collider2D;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;

class CrossbowController : public Behaviour {
public:
    int damageCrossbow = 0;
    float critRate = 0;
    float armorPene = 0;
    float timeAttack = 1;
    int numberArrow = 1;
    float current_time = 0;
    bool haveRepel = false;
    /// The collider the last auto-aim search found, or none.
    Ref<Collider2D> hit;
    Vec3 posLook;
    LayerMask LayerMask1;

    static constexpr std::array<const char*, 5> spriteArrow{SpriteKey("arrow"), SpriteKey("arrow2"),
                                                            SpriteKey("arrow3"), SpriteKey("arrow4"),
                                                            SpriteKey("arrow5")};
    static constexpr std::array<const char*, 5> nameSkin{"Bow1", "Bow2", "Bow3", "Bow4", "Bow5"};

    // ---- Resource references.
    Ref<GameObject> pointAttack;
    Ref<SpriteRenderer> spriteBaseArm;
    Ref<SkeletonAnimation> skeleton;
    /// The arrow template.
    std::string bulletPrefab = "Bullet/Arrow";

    void Shoot();
    void LoadBullet(float dx, float dy);
    void CheckRepelEnemy();
    void LookAtPos(Vec3 target);
    void LookAtPosNow(Vec3 target);
    void SetAnimCrossbow(const std::string& name, bool loop);
    void SetBaseArm();
    void SetNumberArrow();
    void SetAttackSpeedCrossBowAgain();
    void SetDmgCrossBowAgain();
    void SetCritCrossBowAgain();

    /// The auto-aim band: a box 0.1 wide and 5 tall swept 8 units ahead.
    static constexpr Vec2 kSearchBox{0.1f, 5.0f};
    static constexpr float kSearchDistance = 8.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void ActiveSkill(const std::string& eventName);
    void AnimComplete(const std::string& name);
    bool AutoAim();
    void ManualAim();
};
