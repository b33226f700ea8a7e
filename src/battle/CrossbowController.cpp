/*
 * Turns the crossbow towards a target and fires arrows in step with its skeleton animation. Each
 * Update advances the reload timer, aims by search or by touch, and picks the attack or idle
 * animation. The animation's attack event, not the timer, calls Shoot, and its completion resets
 * the timer. Aiming leaves its result in hit or posLook, which Shoot reads later. Damage, crit and
 * penetration are copied onto each arrow when it is created.
 */
#include "battle/CrossbowController.h"

#include <cmath>

#include "battle/BattleRules.h"
#include "battle/BattleServices.h"
#include "battle/BattleTags.h"
#include "battle/BulletController.h"
#include "battle/EnemyController.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/input/UiPicking.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "state/GameManager.h"

namespace {
constexpr const char* kIdle = "idle";
constexpr const char* kAttack = "attack";

float AngleTo(Vec3 from, Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg;
}

// Shortest signed difference b - a in degrees.
float DeltaAngle(float a, float b) {
    // From 170 to -170 the raw difference is -340, which becomes 20, so the turn takes the short
    // way across the 180 degree seam.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void CrossbowController::Start() {
    LayerMask1 = BattleTags::CrossbowMask();
    SetBaseArm();
    SetNumberArrow();
    if (SkeletonAnimation* s = skeleton.Get()) {
        s->AddCompleteListener([this](const TrackEntry& e) { AnimComplete(e.animationName); }, this);
        s->AddEventListener([this](const TrackEntry&, const SkeletonEvent& ev) { ActiveSkill(ev.name); },
                            this);
    }
}

void CrossbowController::SetBaseArm() {
    if (SpriteRenderer* s = spriteBaseArm.Get())
        s->SetSprite(BattleRules::CrossbowLookFor(GameManager::levelCastle).mountSprite);
}

// numberArrow must stay within 1 to 5, because numberArrow - 1 indexes both the skin names here
// and the arrow sprites in LoadBullet.
void CrossbowController::SetNumberArrow() {
    numberArrow = BattleRules::CrossbowLookFor(GameManager::levelCastle).numberArrow;
    if (SkeletonAnimation* s = skeleton.Get()) {
        s->SetSkin(nameSkin[static_cast<size_t>(numberArrow - 1)]);
        s->SetAnimation(0, kIdle, true);
    }
}

void CrossbowController::Update() {
    if (GameManager::isStop) return;
    current_time += Time::deltaTime;
    if (UIGamePlayController::isAuto) {
        // Without a living target the animation choice below is skipped, so no new attack starts,
        // but the reload time already counted is kept.
        if (!AutoAim()) return;
    } else {
        ManualAim();
    }
    // The timer stays above timeAttack until the attack completes, so this asks for the same
    // animation on each frame; SetAnimCrossbow only switches when the name differs, which lets it
    // play through.
    if (current_time > timeAttack)
        SetAnimCrossbow(kAttack, false);
    else
        SetAnimCrossbow(kIdle, true);
}

bool CrossbowController::AutoAim() {
    const Vec3 from = pointAttack ? pointAttack->transform().position() : transform().position();
    const std::optional<RaycastHit2D> h =
        Physics2D::BoxCast(from.xy(), kSearchBox, 0, {1, 0}, kSearchDistance, LayerMask1);
    // Kept for Shoot, which runs later from the animation event and aims at this collider.
    hit = h ? h->collider : Ref<Collider2D>();
    Collider2D* c = hit.Get();
    if (!c) return false;
    const EnemyController* enemy = c->gameObject().GetComponentInParent<EnemyController>();
    if (!enemy || enemy->isDeath) return false;
    LookAtPos(c->transform().position() + Vec3{0.3f, 0, 0});
    return true;
}

void CrossbowController::ManualAim() {
    if (Input::touchCount() < 1) return;
    Vec3 origin = Camera::MainScreenToWorld(Input::GetTouch(0).position);
    origin.z = -5;
    // The battlefield is the pick surface named "Arena"; buttons in front of it take the touch.
    const ClickArea* area = UiPicking::AreaAt(origin);
    if (!area || area->gameObject().name != "Arena" || area->gameObject().layer != 0) return;
    if (origin.x <= -3) return;
    // posLook outlives the touch, so later shots keep going to the last accepted point.
    posLook = origin;
    LookAtPosNow({posLook.x + 0.3f, posLook.y, 0});
}

void CrossbowController::LookAtPos(Vec3 target) {
    Vec3 e = transform().localEulerAngles;
    const float wanted = AngleTo(transform().position(), target);
    // Closes a share of the remaining angle per frame: at 0.02 seconds that is 20 percent, and the
    // clamp stops a long frame from overshooting.
    const float t = Mathf::Clamp01(Time::deltaTime * 10.0f);
    const float world = transform().eulerAngles().z;
    // The difference is measured in world angles but added to the local one, so a rotated parent
    // does not spoil the aim.
    e.z += DeltaAngle(world, wanted) * t;
    transform().localEulerAngles = e;
}

void CrossbowController::LookAtPosNow(Vec3 target) {
    Vec3 e = transform().localEulerAngles;
    const float world = transform().eulerAngles().z;
    e.z += DeltaAngle(world, AngleTo(transform().position(), target));
    transform().localEulerAngles = e;
}

void CrossbowController::SetAnimCrossbow(const std::string& name, bool loop) {
    if (SkeletonAnimation* s = skeleton.Get()) s->SetAnimationIfDifferent(0, name, loop);
}

void CrossbowController::ActiveSkill(const std::string& eventName) {
    if (eventName == kAttack) Shoot();
}

void CrossbowController::AnimComplete(const std::string& name) {
    if (name != kAttack) return;
    current_time = 0;
    SetAnimCrossbow(kIdle, true);
}

void CrossbowController::Shoot() {
    BattleSound::CrossBow();
    const Vec3 me = transform().position();
    Vec3 d;
    if (UIGamePlayController::isAuto) {
        Collider2D* c = hit.Get();
        // The target may have gone between aiming and the animation event; then no arrow leaves.
        if (!c) return;
        d = c->transform().position() - me;
    } else {
        d = posLook - me;
    }
    LoadBullet(d.x, d.y);
    // The first arrow flies straight at the target and the others shift its y offset, so three
    // arrows use spread entries 1 and 2. The shift is a distance, not an angle, so the fan looks
    // wider on near targets.
    for (int k = 1; k < numberArrow && k < 5; ++k)
        LoadBullet(d.x, d.y + BattleRules::kArrowSpreadY[static_cast<size_t>(k)]);
}

void CrossbowController::CheckRepelEnemy() {
    haveRepel =
        Random::Range(0.0f, 100.0f) < GameManager::RepelCastle + static_cast<float>(BattleRules::Talent(6));
}

void CrossbowController::LoadBullet(float dx, float dy) {
    // Rolled per arrow, so one volley can mix repelling and ordinary arrows.
    CheckRepelEnemy();
    GameObject* b = Resources::Instantiate(bulletPrefab, transform().position() + Vec3{0.25f, 0.03f, 0});
    if (!b) return;
    b->transform().localEulerAngles = {0, 0, std::atan2(dy, dx) * Mathf::Rad2Deg};
    if (auto* sprite = b->GetComponentInChildren<SpriteRenderer>())
        sprite->SetSprite(spriteArrow[static_cast<size_t>(numberArrow - 1)]);
    if (auto* bullet = b->GetComponent<BulletController>()) {
        bullet->damageBl = damageCrossbow;
        bullet->maxCritRate = critRate;
        bullet->isRepel = haveRepel;
        bullet->percentArp = armorPene;
    }
    // Normalizing makes the launch force the same for near and far targets.
    if (auto* rb = b->GetComponent<Rigidbody2D>()) rb->AddForce(Vec2{dx, dy}.Normalized() * 800.0f);
}

void CrossbowController::SetAttackSpeedCrossBowAgain() {
    // Works on the current value, so repeated calls compound: with a totem of 20, an interval of 1
    // becomes 0.8, then 0.64.
    timeAttack = timeAttack - timeAttack * static_cast<float>(BattleRules::Totem(1)) / 100.0f;
}

void CrossbowController::SetDmgCrossBowAgain() {
    // The result is stored as a whole number: 55 damage with a totem of 10 becomes 60.
    damageCrossbow += damageCrossbow * BattleRules::Totem(3) / 100;
}

void CrossbowController::SetCritCrossBowAgain() {
    critRate += static_cast<float>(BattleRules::Totem(5));
    armorPene += static_cast<float>(BattleRules::Totem(5));
}
