/*
 * Runs one enemy from its table row to its drops. DataTrust loads the statistics, Start hooks the
 * skeleton, and Update walks left until a ray finds something to attack; the animation's events
 * then deal the damage. Hits arrive through get_hit, which alone leads to Die, where drops, the
 * kill notice and the fade-out begin. Stun, slow and the sheep form share the speed fields and
 * flags, so each one's end must respect the others. A sheep is a separate enemy that stands in for
 * its hidden parent and hands its health back.
 */
#include "battle/EnemyController.h"

#include <algorithm>
#include <string>

#include "battle/AllDropController.h"
#include "battle/BattleRules.h"
#include "battle/BattleTags.h"
#include "battle/BulletController.h"
#include "battle/CastleController.h"
#include "battle/ItemDrop.h"
#include "battle/TextMeshController.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "state/GameManager.h"

namespace {
constexpr const char* kRun = "run";
constexpr const char* kStand = "stand";
constexpr const char* kAttack = "attack";

void RemoveFromAllEnemy(const GameObject* obj) {
    auto& all = GameManager::AllEnemy;
    all.erase(
        std::remove_if(all.begin(), all.end(), [obj](const Ref<GameObject>& r) { return r.Get() == obj; }),
        all.end());
}

// Returns null when the template or its text component is missing, so callers must check before
// setting more, as get_hit does with isCrit.
TextMeshController* FloatingNumber(const std::string& resource, Vec3 at, int number) {
    GameObject* g = Resources::Instantiate(resource, at);
    if (!g) return nullptr;
    auto* t = g->GetComponentInChildren<TextMeshController>();
    if (t) t->numberTextMesh = number;
    return t;
}
}  // namespace

// ---- Statistics -----------------------------------------------------------------------------

void EnemyController::SetDataEnemy(const level1& r) {
    // The values are matched by position, so this list and the one in SetDataEnemy2 must both
    // follow the field order of WaveStats.
    DataTrust({r.maxhp, r.attack, r.defense, r.attackdistance, r.movespeed, r.isboss, r.goldnum, r.goldpro,
               r.showgoldnum, r.magicpro, r.magicnum, r.energy, r.equipcolor, r.equiphud, r.attackspeed});
}

void EnemyController::SetDataEnemy3(const level3& r) {
    SetDataEnemy(static_cast<const level1&>(r));
}

// With equiphud at 0, checkItemDrop returns on every roll, so these enemies leave no items.
void EnemyController::SetDataEnemy2(const level2& r) {
    // The goblin mine's rows carry no equipment columns.
    DataTrust({r.maxhp, r.attack, r.defense, r.attackdistance, r.movespeed, r.isboss, r.goldnum, r.goldpro,
               r.showgoldnum, r.magicpro, r.magicnum, r.energy, 0, 0, r.attackspeed});
}

// Must run before the first hit, since the health bar divides by _maxHP. Table units are scaled
// here: an attackdistance of 300 gives a ray 1.5 long, and a movespeed of 50 gives 0.5 units per
// second. curSpeed keeps the normal speed, while speed is what stun and slow change.
void EnemyController::DataTrust(const WaveStats& s) {
    _maxHP = curHpEnemy = static_cast<float>(s.maxhp);
    distanceAttack = static_cast<float>(s.attackdistance) / 200.0f;
    speed = curSpeed = static_cast<float>(s.movespeed) / 100.0f;
    timeAttack = s.attackspeed;
    damageEnemy = s.attack;
    armor = static_cast<float>(s.defense);
    isBoss = s.isboss;
    goldnum = s.goldnum;
    goldpro = s.goldpro;
    showgoldnum = s.showgoldnum;
    magicpro = s.magicpro;
    magicnum = s.magicnum;
    numberenergy = s.energy;
    equipcolor = s.equipcolor;
    equiphud = s.equiphud;
    // A chance in percent, so about 1 in 125 for ordinary enemies and 1 in 20 for bosses.
    percentSoul = 0.8f;
    if (isBoss == 1) {
        percentSoul = 5;
        IfisBoss();
    }
}

void EnemyController::IfisBoss() {
    transform().localScale = {1.25f, 1.25f, 1.25f};
    if (GameObject* marker = Resources::Instantiate("isBoss", &gameObject())) {
        marker->transform().localPosition = {0, 0, 0};
        _isBoss = marker;
    }
}

// ---- Life -----------------------------------------------------------------------------------

void EnemyController::Start() {
    // The enemy prefab always wires these; an enemy without them would stand still and never die.
    OAK_ASSERT(skeletonEnemy && body && collider && clipHealthEnemy && barHp,
               "an enemy prefab wires its skeleton, body, collider and health bar");
    SetPosition();
    SetSkeleton();
    _UIGamePlay = GameObject::FindWithTag(BattleTags::kUIGamePlay);
    LayerMask1 = BattleTags::EnemyRayMask();
    // A sheep turns back after 3 seconds unless it is killed first; Die cancels this call.
    if (typeOfEnemy == BattleRules::kSheepKind) Invoke("DestroySheep", 3.0f, [this] { DestroySheep(); });
    StartCoroutine(ShieldAfterInstace());
}

void EnemyController::SetPosition() {
    Vec3 p = transform().position();
    p.z = p.y;
    transform().SetPosition(p);
}

void EnemyController::SetSkeleton() {
    SkeletonAnimation* s = skeletonEnemy.Get();
    if (!s) return;
    s->AddCompleteListener([this](const TrackEntry& e) { AnimationComplete(e.animationName); }, this);
    s->AddEventListener([this](const TrackEntry&, const SkeletonEvent& ev) { ActiveSkill(ev.name); }, this);
}

// For the first half second get_hit takes no health, armour or bar away.
Routine EnemyController::ShieldAfterInstace() {
    isShield = true;
    co_await WaitSeconds(0.5f);
    isShield = false;
}

void EnemyController::Update() {
    current_time += Time::deltaTime;
    // Leaving here keeps a dead enemy's pose from being overwritten by a stand or run animation.
    if (isDeath) return;
    if (GameManager::isStop || typeOfEnemy == BattleRules::kSheepKind) {
        SetAnim(kStand, true);
        return;
    }
    AllAnimEnemy();
}

void EnemyController::AllAnimEnemy() {
    // Returning before the raycast also leaves hit unchanged while the enemy is held.
    if (isSheep || isSock) {
        SetAnim(kStand, true);
        if (Rigidbody2D* b = body.Get()) b->SetVelocity({0, 0});
        return;
    }
    const Vec3 from = attack ? attack->transform().position() : transform().position();
    const std::optional<RaycastHit2D> h = Physics2D::Raycast(from.xy(), {-1, 0}, distanceAttack, LayerMask1);
    // Stored for ActiveSkill, which needs the target when the attack event fires, some frames
    // after the animation starts.
    hit = h ? h->collider : Ref<Collider2D>();
    // isAttacking stays set until an animation completes. If the target vanishes in mid-swing,
    // neither branch runs, so the swing plays out before the enemy walks on.
    if (h) {
        isAttacking = true;
        if (current_time > timeAttack)
            SetAnim(kAttack, false);
        else if (current_time < timeAttack)
            SetAnim(kStand, true);
    } else if (!isAttacking) {
        SetAnim(kRun, true);
        Vec3 p = transform().localPosition;
        p.x -= speed * Time::deltaTime;
        transform().localPosition = p;
    }
}

void EnemyController::SetAnim(const std::string& name, bool loop) {
    if (SkeletonAnimation* s = skeletonEnemy.Get()) s->SetAnimationIfDifferent(0, name, loop);
}

void EnemyController::AnimationComplete(const std::string& name) {
    // The cooldown counts from the end of an attack: with a timeAttack of 2, the next one starts
    // about 2 seconds after the last finished.
    if (name != kRun && name != kStand) current_time = 0;
    isAttacking = false;
}

void EnemyController::ActiveSkill(const std::string& eventName) {
    if (eventName != kAttack) return;
    // Ranged kinds launch a projectile that carries the damage; the others hurt the castle
    // directly, and only if the latest ray still has a collider.
    if (BattleRules::IsRangedKind(typeOfEnemy)) {
        ShowBulletEnemy();
        return;
    }
    Collider2D* c = hit.Get();
    if (!c) return;
    if (auto* castle = c->gameObject().GetComponentInParent<CastleController>()) castle->get_hit(damageEnemy);
}

void EnemyController::ShowBulletEnemy() {
    if (bulletEnemy.empty()) return;
    GameObject* b = Resources::Instantiate(bulletEnemy, transform().position() + Vec3{-0.4f, 0.4f, 0});
    if (!b) return;
    if (auto* bullet = b->GetComponent<BulletController>()) bullet->damageBl = damageEnemy;
    if (auto* rb = b->GetComponent<Rigidbody2D>()) rb->AddForce(Vec2{-1, 0} * 400.0f);
}

// ---- The damage rule ---------------------------------------------------------------------------

void EnemyController::get_hit(int damage, bool isCrit, int armorReduce, float percentAmorPene) {
    if (!isShield) {
        // While hidden behind a sheep the enemy takes nothing; the sheep has its own health and
        // takes the hits.
        if (isSheep) return;
        const float r = Random::Range(1.1f, 1.3f);
        const BattleRules::EnemyHit h =
            BattleRules::DamageEnemy(damage, isCrit, armorReduce, percentAmorPene, armor, r);
        // The armour left by the damage rule is kept, so any reduction carries over to later hits.
        armor = h.armorAfter;
        damageTrust = h.dealt;
        curHpEnemy -= static_cast<float>(h.dealt);
        if (!isDeath) {
            if (GameObject* bar = barHp.Get()) bar->SetActive(true);
            if (SpriteRenderer* clip = clipHealthEnemy.Get()) {
                // Slides the clip by the share of health lost: 25 damage out of 100 adds 0.25,
                // which matches what SetClipHP computes for 75 health left.
                clip->clip.x += static_cast<float>(h.dealt) / _maxHP;
                clip->clip.y = 0;
                clip->clip.width = clip->clip.height = 1;
            }
            const Vec3 p = transform().position();
            const float bx = Random::Range(-0.1f, 0.1f);
            const float by = Random::Range(0.8f, 1.4f);
            if (auto* t = FloatingNumber(Blood, p + Vec3{bx, by, 0}, damageTrust)) t->isCrit = isCrit;
            const float hy = Random::Range(0.2f, 0.5f);
            const int angle = Random::Range(0, 360);
            if (GameObject* fx = Resources::Instantiate(EffHit, p + Vec3{0, hy, 0}))
                fx->transform().localEulerAngles = {0, 0, static_cast<float>(angle)};
        }
    }
    // Die sets isDeath first, so further hits during the fade cannot repeat the drops.
    if (curHpEnemy <= 0 && !isDeath) Die();
}

// Sets the bar from the health itself instead of adding to it, as needed after a sheep, when
// health changed without this bar moving.
void EnemyController::SetClipHP() {
    if (SpriteRenderer* clip = clipHealthEnemy.Get()) clip->clip = {1 - curHpEnemy / _maxHP, 0, 1, 1};
}

// ---- Status effects -----------------------------------------------------------------------------

void EnemyController::Sock(float time) {
    if (isDeath) return;
    // A stun on a stunned enemy reuses the effect object; only the timer starts again, with the
    // new duration.
    if (!isSock) {
        if (GameObject* fx = Resources::Instantiate("Effect/EffSock", &gameObject())) {
            fx->transform().localPosition = {0, 0.8f, 0};
            effSock = fx;
        }
    }
    SetAnim(kStand, true);
    speed = 0;
    isSock = true;
    CancelInvoke("EndSock");
    Invoke("EndSock", time, [this] { EndSock(); });
}

void EnemyController::EndSock() {
    isSock = false;
    if (GameObject* fx = effSock.Get()) Destroy(fx);
    effSock.Reset();
    // A slow may have started or ended during the stun, so the speed to return to is chosen now.
    speed = isSlow ? speedSlow : curSpeed;
}

void EnemyController::Slow(float time, int percent) {
    // Unlike a stun, a second slow is ignored while one runs, neither extending nor deepening it.
    if (isDeath || isSlow) return;
    isSlow = true;
    SetTint(0, 1, 1);
    // percent counts in tenths: 5 means 5/10, so a curSpeed of 0.6 drops to 0.3.
    speedSlow = curSpeed * static_cast<float>(percent) / 10.0f;
    if (!isSock) speed = speedSlow;
    Invoke("EndSlow", time, [this] { EndSlow(); });
}

void EnemyController::EndSlow() {
    isSlow = false;
    // A stunned enemy keeps speed 0; EndSock then restores curSpeed, because isSlow is already
    // false.
    if (!isSock) speed = curSpeed;
    SetTint(1, 1, 1);
    if (!isDeath) SetAnim(kStand, true);
}

// Enemies walk towards smaller x, so adding 1 pushes them back. The tween drives only x, and its
// callbacks hold a Ref because the enemy may be destroyed within the 0.2 seconds.
void EnemyController::Repel() {
    Transform& t = transform();
    Ref<EnemyController> self(this);
    const float to = t.localPosition.x + 1.0f;
    Tweens::Float(
        *this, [self] { return self ? self->transform().localPosition.x : 0.0f; },
        [self](float x) {
            if (self) self->transform().localPosition.x = x;
        },
        to, 0.2f)
        .SetEase(Ease::Linear);
}

void EnemyController::ShowSheep() {
    // A sheep is already a sheep: a sheep of a sheep would leave its enemy hidden for good and
    // count that enemy's death twice.
    if (isDeath || isSheep || typeOfEnemy == BattleRules::kSheepKind) return;
    isSheep = true;
    SetAlpha(0);
    // With the collider off, rays and arrows no longer meet the hidden enemy, only its sheep.
    if (Collider2D* c = collider.Get()) c->SetEnabled(false);
    if (GameObject* bar = barHp.Get()) bar->SetActive(false);
    if (GameObject* marker = _isBoss.Get()) marker->SetActive(false);
    if (GameObject* ui = _UIGamePlay.Get())
        if (auto* c = ui->GetComponent<UIGamePlayController>()) c->InstanceSheep(*this, _maxHP, curHpEnemy);
}

// Ends the sheep without Die, so there are no drops and no kill notice. A sheep at 60 of 100
// health returns its parent with 60 of 100, at the place where the sheep stood.
void EnemyController::DestroySheep() {
    if (EnemyController* parent = _parent.Get()) {
        parent->_maxHP = _maxHP;
        parent->curHpEnemy = curHpEnemy;
        parent->AfterSheep(transform().position());
    }
    RemoveFromAllEnemy(&gameObject());
    Destroy(&gameObject());
}

void EnemyController::AfterSheep(Vec3 position) {
    transform().SetPosition(position);
    isSheep = false;
    SetAlpha(1);
    if (Collider2D* c = collider.Get()) c->SetEnabled(true);
    // Needs the health that DestroySheep wrote just before. The bar object itself stays hidden
    // until the next hit.
    SetClipHP();
    if (GameObject* marker = _isBoss.Get()) marker->SetActive(true);
}

// ---- Death ------------------------------------------------------------------------------------

void EnemyController::Die() {
    isDeath = true;
    DestroyEverythingWhenDie();
    DeathExplode();
    CheckCoinDrop();
    CheckDiamondDrop();
    checkItemDrop();
    MPDrop();
    CheckProgressMission();
    checkSoulHeroDrop();
    if (typeOfEnemy == BattleRules::kSheepKind) {
        // Otherwise the timer could bring back the parent of a dead sheep. The parent is removed
        // without its own Die, so the pair counts as one kill and drops once.
        CancelInvoke("DestroySheep");
        if (EnemyController* parent = _parent.Get()) {
            RemoveFromAllEnemy(&parent->gameObject());
            Destroy(&parent->gameObject());
        }
    }
}

void EnemyController::DestroyEverythingWhenDie() {
    // Late ends of slow or stun would otherwise change the tint and speed of a dying enemy.
    CancelInvoke("EndSlow");
    CancelInvoke("EndSock");
    if (GameObject* bar = barHp.Get()) bar->SetActive(false);
    if (GameObject* fx = effSock.Get()) Destroy(fx);
}

void EnemyController::DeathExplode() {
    SetAnim(kStand, true);
    if (Rigidbody2D* b = body.Get()) b->SetVelocity({0, 0});
    // A corpse must not stop arrows or draw the crossbow's search during the second before the
    // fade and the fade itself.
    if (Collider2D* c = collider.Get()) c->SetEnabled(false);
    if (SkeletonAnimation* s = skeletonEnemy.Get()) s->Ragdoll();
    if (Rigidbody2D* b = body.Get()) b->SetBodyType(RigidbodyType2D::Kinematic);
    Invoke("changeColor", 1.0f, [this] { StartCoroutine(changeColor()); });
}

Routine EnemyController::changeColor() {
    while (true) {
        co_await WaitSeconds(0.05f);
        // From full alpha this takes about 20 steps, roughly one second.
        alpha_ -= 0.05f;
        if (alpha_ < 0) break;
        SetAlpha(alpha_);
    }
    // The entry stays in AllEnemy until the fade ends, so code walking that list can meet enemies
    // with isDeath set.
    RemoveFromAllEnemy(&gameObject());
    Destroy(&gameObject());
}

void EnemyController::JumpDrop(GameObject& drop, Vec3 to, float height, float duration) {
    Tweens::Jump(drop.transform(), to, height, 1, duration).SetEase(Ease::Linear);
}

void EnemyController::CheckCoinDrop() {
    if (Random::Range(0, 100) >= goldpro) return;
    // Shows the whole goldnum once, while ShowCoin splits the amount among the coins.
    FloatingNumber(textCoin, transform().position(), goldnum);
    StartCoroutine(ShowCoin());
}

Routine EnemyController::ShowCoin() {
    for (int i = 0; i < showgoldnum; ++i) {
        // The first coin appears at once and the rest follow 0.01 seconds apart.
        if (i > 0) co_await WaitSeconds(0.01f);
        const Vec3 p = transform().position();
        GameObject* c = Resources::Instantiate(coin, p);
        if (!c) continue;
        // Each coin carries an equal whole share, such as 20 for 100 gold in 5 coins. A
        // showgoldnum of 0 never enters the loop, so it cannot divide by zero.
        if (auto* d = c->GetComponent<AllDropController>()) d->number = goldnum / showgoldnum;
        const float dx = Random::Range(-0.8f, 0.8f);
        const float dy = Random::Range(-0.1f, 0.1f);
        const float h = Random::Range(1.6f, 2.4f);
        JumpDrop(*c, {p.x + dx, p.y + dy, 0}, h, 0.5f);
    }
}

void EnemyController::CheckDiamondDrop() {
    // One pickup carries the full magicnum, so there is nothing to split as with coins.
    if (magicnum <= 0 || Random::Range(0, 100) >= magicpro) return;
    const Vec3 p = transform().position();
    FloatingNumber(textDiamond, p, magicnum);
    GameObject* d = Resources::Instantiate(diamond, p);
    if (!d) return;
    if (auto* drop = d->GetComponent<AllDropController>()) drop->number = magicnum;
    const float dx = Random::Range(-0.3f, 0.3f);
    const float h = Random::Range(2.0f, 2.4f);
    JumpDrop(*d, {p.x + dx, p.y, 0}, h, 0.4f);
}

void EnemyController::checkItemDrop() {
    if (Random::Range(0, 100) >= equiphud) return;
    const Vec3 p = transform().position();
    GameObject* item = Resources::Instantiate("ItemDrop", p);
    if (!item) return;
    if (auto* drop = item->GetComponent<ItemDrop>()) drop->type = equipcolor;
    const float dx = Random::Range(-0.3f, 0.3f);
    const float h = Random::Range(2.0f, 2.4f);
    JumpDrop(*item, {p.x + dx, p.y, 0}, h, 0.4f);
}

// Energy needs no roll: it appears half a unit above the enemy and sinks to its position.
void EnemyController::MPDrop() {
    const Vec3 p = transform().position() + Vec3{0, 0.5f, 0};
    GameObject* e = Resources::Instantiate(energy, p);
    if (!e) return;
    if (auto* drop = e->GetComponent<AllDropController>()) drop->number = numberenergy;
    Tweens::Move(e->transform(), p - Vec3{0, 0.5f, 0}, 0.4f).SetEase(Ease::Linear);
}

void EnemyController::CheckProgressMission() {
    // Guards the notice separately from isDeath, so handlers hear of each enemy at most once.
    if (killedRaised_) return;
    killedRaised_ = true;
    // Handlers may subscribe more handlers; iterate over a copy.
    const auto handlers = EnemyKilled;
    for (const auto& h : handlers) h(*this);
}

void EnemyController::checkSoulHeroDrop() {
    if (GameManager::isDragon || GameManager::stage >= 120) return;
    if (!(Random::Range(0.0f, 100.0f) < percentSoul)) return;
    const Vec3 p = transform().position();
    GameObject* soul = Resources::Instantiate("SoulHeroDrop", p);
    if (!soul) return;
    const float dx = Random::Range(-0.3f, 0.3f);
    const float h = Random::Range(2.0f, 2.4f);
    JumpDrop(*soul, {p.x + dx, p.y, 0}, h, 0.4f);
}

// ---- Looks ------------------------------------------------------------------------------------

void EnemyController::SetAlpha(float a) {
    if (SkeletonAnimation* s = skeletonEnemy.Get()) s->color.a = a;
}

// Leaves alpha alone, so a slow's tint can change without revealing an enemy hidden by SetAlpha.
void EnemyController::SetTint(float r, float g, float b) {
    if (SkeletonAnimation* s = skeletonEnemy.Get()) {
        s->color.r = r;
        s->color.g = g;
        s->color.b = b;
    }
}
