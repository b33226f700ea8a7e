/*
 * Runs one hero on the castle: works out its statistics, searches for an enemy each frame and
 * fights through its skeleton's animations. Update and UseSkill start an animation and raise
 * isattack or isSkill; the animation's events reach ActiveSkill, which launches the hits, and
 * AnimationComplete lowers the flags and draws the next kind of attack. Hits travel as
 * projectiles, as an effect placed on the target, or straight through the enemy list.
 * SetDataHeroes has to run before the totem methods, which change its results in place.
 */
#include "battle/heroes/HeroesBattleGameplay.h"

#include <cmath>

#include "battle/BattleRules.h"
#include "battle/BattleTags.h"
#include "battle/BulletController.h"
#include "battle/CastleController.h"
#include "battle/CompleteSkeletonAnim.h"
#include "battle/EnemyController.h"
#include "battle/UIGamePlayController.h"
#include "battle/heroes/HeroBulletStatus.h"
#include "battle/heroes/HeroFormulas.h"
#include "battle/heroes/HeroTemplates.h"
#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "services/AudioController.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
// Rows of the random points of Destiny's falling shots and Dyrr's roots.
constexpr float kFieldMinX = -2.3f, kFieldMaxX = 4.5f, kFieldMinY = -1.8f, kFieldMaxY = 1.5f;

// The position is the hero index. typeHeroes is compared with these names and also picks the rows
// in HeroTemplates and HeroFormulas, so the order must match those tables.
enum Hero { Elf, Dwarf, Hunter, Aasimar, Ukuhu, Panda, Destiny, Eilfyra, Eladrin, Demon, Dyrr };

// May be null; the sound methods check it, and the fight goes on silently.
AudioController* Audio() {
    return AudioController::Instance.Get();
}

// Degrees counterclockwise from the right: (1, 1) gives 45, and (0, -1) gives -90.
float Angle(Vec2 d) {
    return std::atan2(d.y, d.x) * kRadToDeg;
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------

void HeroesBattleGameplay::Start() {
    timeAttack = 1;
    LayerMask1 = BattleTags::CrossbowMask();  // every layer but "Castle" and "Bullet"
    // Every slot of the castle searches the same band of lanes, whatever its height.
    if (GameObject* p = pointAttack.Get()) {
        Vec3 at = p->transform().position();
        at.y = kLaneCentreY;
        p->transform().SetPosition(at);
    }
    // The statistics come first because SetDataHeroes loads InfoSkillBasic2, which ArmourTheCastle
    // reads.
    SetDataHeroes();
    SetItemRed();
    ArmourTheCastle();
    Subscribe();
    SetAnim("stand", true);
}

void HeroesBattleGameplay::ArmourTheCastle() {
    // Eladrin's passive (from 3 stars, read from the skill-2 row like the others): the castle's
    // defence grows by the row's share. The castle has set its defence in its own start step.
    if (typeHeroes != Eladrin || !InfoSkillBasic2) return;
    GameObject* ui = _UIGamePlay.Get();
    UIGamePlayController* c = ui ? ui->GetComponent<UIGamePlayController>() : nullptr;
    // The defence grows in place, so a repeated call would compound: 200 at 10 percent becomes
    // 220, then 242.
    if (CastleController* castle = c ? c->castle.Get() : nullptr)
        castle->def =
            HeroFormulas::AddPercent(castle->def, HeroFormulas::CastleDefencePercent(InfoSkillBasic2));
}

void HeroesBattleGameplay::OnEnable() {
    Subscribe();
}

void HeroesBattleGameplay::OnDisable() {
    Unsubscribe();
}

// Called from both OnEnable and Start; the first call that finds a skeleton adds the listeners,
// and subscribed_ turns the other into a no-op. Doubled listeners would launch every hit twice.
void HeroesBattleGameplay::Subscribe() {
    SkeletonAnimation* s = skeletonHeroes.Get();
    if (!s || subscribed_) return;
    completeListener_ = s->AddCompleteListener([this](const TrackEntry& e) { AnimationComplete(e); }, this);
    eventListener_ = s->AddEventListener(
        [this](const TrackEntry& e, const SkeletonEvent& ev) { ActiveSkill(e, ev); }, this);
    subscribed_ = s;
}

void HeroesBattleGameplay::Unsubscribe() {
    // The listeners leave the skeleton they were added to, even if skeletonHeroes points elsewhere
    // by now. Clearing subscribed_ afterwards lets the next OnEnable subscribe again.
    if (SkeletonAnimation* s = subscribed_.Get()) {
        s->RemoveListener(completeListener_);
        s->RemoveListener(eventListener_);
    }
    subscribed_.Reset();
}

// ---- Statistics ------------------------------------------------------------------------------------

void HeroesBattleGameplay::SetDataHeroes() {
    const int t = typeHeroes;
    DataService& ds = ReadDataController::Service();
    InfoHeroesBasicNow = ds.GetHeroBasicsAtLevel(GameManager::levelHero[t]);
    if (!InfoHeroesBasicNow) {
        // A hero in the team without a row for its level (a damaged save): fight as at level 1.
        Log::Warn("hero {}: no hero row for level {}", t, GameManager::levelHero[t]);
        InfoHeroesBasicNow = ds.GetHeroBasicsAtLevel(1);
    }
    // The x, y and z of levelSkilHero select the rows of skills 1, 2 and 3. Skill 2 stays empty
    // below 3 stars, which makes its passive factors all 1.
    InfoSkillBasic1 = ds.GetSkillBasicAtLevel(static_cast<int>(GameManager::levelSkilHero[t].x));
    InfoSkillBasic3 = ds.GetSkillBasicAtLevel(static_cast<int>(GameManager::levelSkilHero[t].z));
    InfoSkillBasic2.reset();
    if (GameManager::levelStarHero[t] >= 3)
        InfoSkillBasic2 = ds.GetSkillBasicAtLevel(static_cast<int>(GameManager::levelSkilHero[t].y));

    HeroFormulas::StatInputs in;
    in.hero = t;
    in.stars = GameManager::levelStarHero[t];
    // If even the level 1 row is absent, a default-built row lets the calculation go on.
    in.row = InfoHeroesBasicNow.value_or(HeroBasics{});
    in.skill2 = InfoSkillBasic2;
    in.atkBonus = GameManager::AtkHeroes[t];
    in.critBonus = GameManager::CritHeroes[t];
    in.arpBonus = GameManager::ArmorPenetrationHeroes[t];
    in.desArmorBonus = GameManager::DesArmorHeroes[t];
    in.T8 = BattleRules::Talent(8);
    in.T9 = BattleRules::Talent(9);
    in.T10 = BattleRules::Talent(10);
    in.T11 = BattleRules::Talent(11);
    // Talent 8 works on the attack before equipment. The Dwarf (factor 1.0) with 2 stars, row
    // attack 100, equipment bonus 50 and talent 8 at 10 percent gets 300 + 50 + 30 = 380.
    const HeroFormulas::Stats st = HeroFormulas::Compute(in);
    timeAttack = st.timeAttack;
    // curTime is the base interval that item 3 halves and AfterSpecial restores, so timeAttack may
    // change for a while without losing it.
    curTime = st.curTime;
    damageHero = st.damageHero;
    curDmg = st.curDmg;
    arp = st.arp;
    critRate = st.critRate;
    damageReduce = st.damageReduce;
}

void HeroesBattleGameplay::SetItemRed() {
    const ::HeroesBag* bag = DataController::GetListBagByIDHero(typeHeroes);
    if (!bag) {
        Log::Debug("hero {}: no equipment slots", typeHeroes);
        return;
    }
    heroesBag = *bag;
    // -1 marks an empty first slot, an ordinary case that needs no warning.
    if (heroesBag.IDItem1 == -1) return;
    const ItemController* owned = DataController::GetListItemBagByID(heroesBag.IDItem1);
    if (!owned) {
        Log::Warn("hero {}: special item {} is not in the bag", typeHeroes, heroesBag.IDItem1);
        return;
    }
    // The first slot only ever takes types 0..10; anything else has no special effect or icon.
    if (!HeroFormulas::IsSpecialItemType(owned->TypeOfItem)) {
        Log::Warn("hero {}: item type {} cannot be a special item", typeHeroes, owned->TypeOfItem);
        return;
    }
    // Set only after every check has passed, so a filled item has a type in 0..10 and can index
    // nameSpriteItem.
    item = *owned;
    if (GameObject* badge = Resources::Instantiate(HeroTemplates::kItemOnHead, &gameObject())) {
        badge->transform().localPosition = {0, 1.5f, 0};
        if (auto* icon = badge->GetComponent<SpriteRenderer>())
            icon->SetSprite(HeroTemplates::nameSpriteItem[item->TypeOfItem]);
    }
    isItem = HeroFormulas::ReplacesProjectile(item->TypeOfItem);
    isItem2 = HeroFormulas::ActsOnSecondAttack(item->TypeOfItem);
}

// The row's attack is a share added on top of the hero's damage: 300 with 0.5 gives 450. Without a
// row the share is 0 and the hit stays at 300. damageHero is read at each call, so totem changes
// count at once.
int HeroesBattleGameplay::SkillHitDamage() const {
    return HeroFormulas::SkillDamage(damageHero, InfoSkillBasic1 ? InfoSkillBasic1->attack : 0.0f);
}

int HeroesBattleGameplay::SecondHitDamage() const {
    return HeroFormulas::SecondAttackDamage(damageHero, InfoSkillBasic3 ? InfoSkillBasic3->attack2 : 0.0f);
}

// ---- Totems ----------------------------------------------------------------------------------------

void HeroesBattleGameplay::SetTimeHeroAgain() {
    // Shrinks the current interval and stores it as the new base too; otherwise AfterSpecial would
    // bring back the interval from before the totem. 1.0 s at 20 percent becomes 0.8 s.
    timeAttack = HeroFormulas::TotemAttackInterval(timeAttack, BattleRules::Totem(1));
    curTime = timeAttack;
}

void HeroesBattleGameplay::SetDamageHeroAgain() {
    // Whole-number arithmetic: 333 at 10 percent gains 33 and becomes 366.
    damageHero = HeroFormulas::TotemDamage(damageHero, BattleRules::Totem(3));
    curDmg = damageHero;
}

void HeroesBattleGameplay::SetCritHeroAgain() {
    // Adds percentage points, not a share: a rate of 12 with a totem value of 5 becomes 17.
    critRate += static_cast<float>(BattleRules::Totem(5));
}

// ---- Every frame ---------------------------------------------------------------------------------

EnemyController* HeroesBattleGameplay::LiveTarget() const {
    // hit comes from the latest search, so by now its collider may be gone or its enemy dead;
    // either gives null. The enemy component is looked up through the parents because the collider
    // may sit on a child object. A non-null result also tells callers that hit and its collider
    // can be used.
    if (!hit) return nullptr;
    Collider2D* c = hit->collider.Get();
    if (!c) return nullptr;
    EnemyController* e = c->gameObject().GetComponentInParent<EnemyController>();
    return e && !e->isDeath ? e : nullptr;
}

void HeroesBattleGameplay::SetAnim(const std::string& name, bool loop) {
    // Leaves an animation that is already playing alone; restarting "stand" every frame would
    // freeze it on its first pose.
    if (SkeletonAnimation* s = skeletonHeroes.Get()) s->SetAnimationIfDifferent(0, name, loop);
}

void HeroesBattleGameplay::Update() {
    // Returns before current_time advances, so a pause does not count towards the attack interval.
    if (GameManager::isStop) {
        SetAnim("stand", true);
        return;
    }
    // Sweeps a box to the right from the attack point. The search runs before the isSkill check,
    // so hit stays current while a skill plays and its events aim at the enemy's present position.
    if (GameObject* p = pointAttack.Get())
        hit = Physics2D::BoxCast(p->transform().position().xy(), kSearchBox, 0, {1, 0}, kSearchDistance,
                                 LayerMask1);
    else
        hit.reset();
    current_time += Time::deltaTime;
    if (isSkill) return;
    if (!LiveTarget()) {
        // Losing the target does not cut off an attack already under way; its events then aim at
        // kNoTarget.
        if (!isattack) SetAnim("stand", true);
        return;
    }
    if (current_time >= timeAttack && !isattack) {
        // Blocks another start until AnimationComplete, since current_time remains past the
        // interval while the attack plays.
        isattack = true;
        const bool second = HeroFormulas::IsSecondAttack(randomAtk, GameManager::levelStarHero[typeHeroes]);
        // Started outright: an attack only begins once the last one has ended.
        if (SkeletonAnimation* s = skeletonHeroes.Get())
            s->SetAnimation(0, second ? "attack2" : "attack", false);
        return;
    }
    // The wait between attacks: current_time went back to 0 when the last one completed.
    if (current_time < timeAttack) SetAnim("stand", true);
}

void HeroesBattleGameplay::UseSkill() {
    // Starts the skill even in the middle of an attack. isattack may then still be raised, and the
    // end of the skill lowers both flags.
    isSkill = true;
    if (SkeletonAnimation* s = skeletonHeroes.Get()) s->SetAnimation(0, "skill", false);
    PlaySkillSound();
}

// ---- Animation callbacks ------------------------------------------------------------------------------

void HeroesBattleGameplay::AnimationComplete(const TrackEntry& entry) {
    const std::string& n = entry.animationName;
    // Only the three actions restart the interval and draw again. The flags below are lowered for
    // any completed animation, so an attack replaced by "stand" during a pause does not leave the
    // hero blocked.
    if (n == "attack" || n == "attack2" || n == "skill") {
        // A second attack sets the draw to 0, which IsSecondAttack refuses, so the next attack is
        // a normal one unless a skill draws anew in between.
        randomAtk = n == "attack2" ? 0 : Random::Range(0, 10);
        current_time = 0;
    }
    count = 0;
    isSkill = false;
    isattack = false;
}

void HeroesBattleGameplay::ActiveSkill(const TrackEntry&, const SkeletonEvent& e) {
    // Each event launches its own hit, so the animation's events set the timing and number of
    // hits. Any name other than the two attacks runs the skill.
    if (e.name == "attack") {
        PlayAttackSound();
        std::string prefab = bulletPrefab;
        // isItem is raised only for types 1 and 2, so the other branch here is type 2.
        if (isItem && item) prefab = item->TypeOfItem == 1 ? bulletReduceArmor : bulletFreeze;
        Showbullet(2, kLaunchOffset, prefab, kPushAttack, false, false);
    } else if (e.name == "attack2") {
        // count keeps the sound to one per animation when "attack2" raises several events;
        // AnimationComplete sets it back to 0.
        if (count == 0) {
            PlaySecondAttackSound();
            count += 1;
        }
        SecondAttack();
    } else {
        RunSkill();
    }
}

void HeroesBattleGameplay::SecondAttack() {
    if (typeHeroes == Destiny) {
        // One routine shows the falling shots at random points and the other deals the damage, so
        // the looks decide nothing about who is hit.
        StartCoroutine(Showbullet2MissforTurn());
        StartCoroutine(CauseDmgAndSock());
        return;
    }
    // Must come before the launch below: types 8 and 10 raise isSockEnemy and isRepelEnemy, which
    // that same launch passes on.
    if (isItem2) checkSpecialItem();
    // Ukuhu's template has no second projectile, so its blow goes straight to the enemy list.
    if (typeHeroes == Ukuhu) {
        KillAllEnemy(0);
        return;
    }
    Showbullet(0, kLaunchOffset, bullet2Prefab, kPushAttack, isRepelEnemy, isSockEnemy);
}

void HeroesBattleGameplay::RunSkill() {
    switch (typeHeroes) {
        case Elf:
            Showbullet(1, kLaunchOffset, skillPrefab, kPushSkillElf, false, false);
            break;
        case Dwarf:
        case Aasimar:
            SkillLunaraOrBrontel();
            break;
        case Hunter:
            Showbullet(1, {0, 0, 0}, skillPrefab, kPushSkillHunter, false, false);
            break;
        case Ukuhu:
        case Panda:
        case Demon:
            Skill(SkillHitDamage());
            break;
        case Destiny:
            StartCoroutine(SkillMiss());
            break;
        case Eilfyra:
            // A skill hit of 450 becomes 300 here.
            Skill(HeroFormulas::TwoThirds(SkillHitDamage()));
            break;
        case Eladrin:
            if (GameObject* ui = _UIGamePlay.Get())
                if (auto* c = ui->GetComponent<UIGamePlayController>()) c->BuffHPCastle();
            // The light over the hero only shows the heal.
            if (!skillPrefab.empty()) Resources::Instantiate(skillPrefab, transform().position());
            break;
        case Dyrr:
            // The roots appear over 16 x 0.02 = 0.32 s, while the damage falls once at 0.2 s, in
            // the midst of them.
            StartCoroutine(ShowSkillDrizka());
            StartCoroutine(CauseDmgAndSockDrizka());
            break;
        default:
            break;
    }
}

void HeroesBattleGameplay::checkSpecialItem() {
    if (!item) return;
    switch (item->TypeOfItem) {
        case 3:
            // Halves the stored base rather than the current value, so a repeated trigger does not
            // halve again: 0.85 s stays at 0.425 s.
            timeAttack = curTime * 0.5f;
            StartCoroutine(AfterSpecial());
            break;
        case 4:
            damageHero = curDmg * 5;
            break;
        case 6:
            // An extra projectile with plain attack damage; SecondAttack still delivers the second
            // attack itself afterwards.
            Showbullet(2, kLaunchOffset, bulletCheat, kPushCheat, false, false);
            break;
        case 7:
            Showbullet(2, kLaunchOffset, bulletFreeze, kPushFreeze, false, false);
            break;
        case 8:
            isSockEnemy = true;
            break;
        case 9:
            ShowThunder();
            break;
        case 10:
            isRepelEnemy = true;
            break;
        default:
            break;
    }
}

// ---- Hits ----------------------------------------------------------------------------------------------

bool HeroesBattleGameplay::RollCrit() {
    // critRate is a percentage: 15 succeeds when the draw falls below 15. This roll serves the
    // hits dealt directly; projectiles and effects are given the rate instead.
    ishaveCrit = Random::Range(0.0f, 100.0f) < critRate;
    return ishaveCrit;
}

Vec3 HeroesBattleGameplay::AimPoint() const {
    // The target may die between the start of the animation and its event. The shot is still fired
    // then, towards the fixed kNoTarget point.
    if (LiveTarget()) return hit->collider->transform().position();
    return kNoTarget;
}

// Launches one projectile at the aim point and hands it the hero's numbers. AtkorSkill chooses the
// damage: 1 a skill hit, 0 a second-attack hit, anything else the plain attack. Returns null when
// the hero has no such projectile or it cannot be created.
GameObject* HeroesBattleGameplay::Showbullet(int AtkorSkill, Vec3 posAdd, const std::string& prefab,
                                             float force, bool aRepel, bool aSock) {
    if (prefab.empty()) return nullptr;
    const Vec3 aim = AimPoint();
    const Vec3 me = transform().position();
    // Measured from the hero, not from the shifted launch point, so posAdd moves the flight path
    // sideways without turning it.
    const Vec2 direction{aim.x - me.x, aim.y - me.y};
    GameObject* b = Resources::Instantiate(prefab, me + posAdd);
    if (!b) return nullptr;
    b->transform().localEulerAngles = {0, 0, Angle(direction)};
    // Normalised, so the push equals force however far away the target stands.
    if (auto* body = b->GetComponent<Rigidbody2D>()) body->AddForce(direction.Normalized() * force);
    if (auto* bullet = b->GetComponent<BulletController>()) {
        // The damage is worked out at launch.
        bullet->damageBl = AtkorSkill == 1   ? SkillHitDamage()
                           : AtkorSkill == 0 ? SecondHitDamage()
                                             : damageHero;
        bullet->maxCritRate = critRate;
        bullet->dmgReduce = damageReduce;
        bullet->isRepel = aRepel;
        bullet->isSock = aSock;
        bullet->percentArp = arp;
        bullet->UIGamePlay = _UIGamePlay;
        // A template may always stun or push back (the hunter's spear stuns what it passes).
        if (const auto* status = b->GetComponent<HeroBulletStatus>()) {
            bullet->isSock = bullet->isSock || status->alwaysSock;
            bullet->isRepel = bullet->isRepel || status->alwaysRepel;
        }
    }
    return b;
}

void HeroesBattleGameplay::Skill(int dmg) {
    if (skillPrefab.empty()) return;
    const EnemyController* target = LiveTarget();
    // Without a live target the effect is still created, at kNoTarget.
    const Vec3 at = target ? hit->collider->transform().position() : kNoTarget;
    GameObject* fx = Resources::Instantiate(skillPrefab, at);
    if (!fx) return;
    if (auto* c = fx->GetComponent<CompleteSkeletonAnim>()) {
        // Nothing is hit here; the effect receives the damage, crit rate and armour values and
        // works with them itself.
        c->damage = dmg;
        c->maxCritRate = critRate;
        c->dmgReduce = damageReduce;
        c->armorPene = arp;
    }
}

void HeroesBattleGameplay::ShowThunder() {
    // Unlike Skill, this creates nothing when there is no live target.
    if (!LiveTarget()) return;
    GameObject* fx =
        Resources::Instantiate(HeroTemplates::kEffThunder, hit->collider->transform().position());
    if (!fx) return;
    if (auto* c = fx->GetComponent<CompleteSkeletonAnim>()) {
        c->damage = damageHero;
        c->maxCritRate = critRate;
        c->dmgReduce = damageReduce;
        c->armorPene = arp;
    }
}

// Hits every listed enemy left of kFieldLimitX, with skill damage for type 1 and second-attack
// damage otherwise. Ukuhu and Destiny call it with 0, Dyrr with 1.
void HeroesBattleGameplay::KillAllEnemy(int type) {
    // By index against the list's current length: a hit may end a sheep and shorten the list.
    for (size_t i = 0; i < GameManager::AllEnemy.size(); ++i) {
        GameObject* obj = GameManager::AllEnemy[i].Get();
        if (!obj) continue;
        auto* enemy = obj->GetComponent<EnemyController>();
        if (!enemy || obj->transform().position().x >= kFieldLimitX) continue;
        // Rolled per enemy, so one blow can be critical for some and plain for others.
        const bool crit = RollCrit();
        // Dead enemies still listed are hit again (they only lose armour and hit points).
        enemy->get_hit(type == 1 ? SkillHitDamage() : SecondHitDamage(), crit, damageReduce, arp);
        // Ukuhu gets neither branch: its blow deals damage without a stun.
        if (typeHeroes == Dyrr)
            enemy->Sock(2.0f);
        else if (typeHeroes == Destiny)
            enemy->Sock(1.5f);
    }
}

// Strikes the whole list wherever the enemies stand, without the field limit of KillAllEnemy, and
// passes over the dead.
void HeroesBattleGameplay::SkillLunaraOrBrontel() {
    for (size_t i = 0; i < GameManager::AllEnemy.size(); ++i) {
        GameObject* obj = GameManager::AllEnemy[i].Get();
        if (!obj) continue;
        auto* enemy = obj->GetComponent<EnemyController>();
        if (!enemy) continue;
        const bool crit = RollCrit();
        if (enemy->isDeath) continue;
        // Placed before the hit, which may end the enemy whose position is needed.
        if (!skillPrefab.empty()) Resources::Instantiate(skillPrefab, obj->transform().position());
        enemy->get_hit(SkillHitDamage(), crit, damageReduce, arp);
    }
}

// ---- Timed routines -----------------------------------------------------------------------------------

Routine HeroesBattleGameplay::SkillMiss() {
    // The aim is taken once for the whole skill, so later volleys keep the first direction even if
    // the target moves or dies.
    const Vec3 aim = AimPoint();
    const Vec3 start = transform().position();
    const Vec2 d{aim.x - start.x, aim.y - start.y};
    // Ten volleys of four make 40 bullets; the nine waits between them last 1.8 s.
    for (int volley = 0; volley < 10; ++volley) {
        if (volley > 0) co_await WaitSeconds(0.2f);
        for (int i = 0; i < 4; ++i) {
            // Spreads the four bullets by shifting the aim height by 0.6, 0, -0.6 and -1.2.
            const Vec2 v{d.x, d.y + 0.6f - 0.6f * static_cast<float>(i)};
            GameObject* b = Resources::Instantiate(bulletPrefab, transform().position() + kLaunchOffset);
            if (!b) continue;
            b->transform().localEulerAngles = {0, 0, Angle(v)};
            // Not normalised: the bullets fly faster towards a farther aim point.
            if (auto* body = b->GetComponent<Rigidbody2D>()) body->AddForce(v * 80.0f);
            if (auto* bullet = b->GetComponent<BulletController>()) {
                bullet->type = 0;
                // Half a skill hit per bullet: damage 300 with a skill share of 0.5 gives 225.
                bullet->damageBl =
                    HeroFormulas::VolleyDamage(damageHero, InfoSkillBasic1 ? InfoSkillBasic1->attack : 0.0f);
                bullet->maxCritRate = critRate;
                bullet->dmgReduce = damageReduce;
                bullet->percentArp = arp;
            }
        }
    }
}

Routine HeroesBattleGameplay::Showbullet2MissforTurn() {
    // Sixteen looks 0.03 s apart, about half a second in all; they carry no damage.
    for (int i = 0; i < 16; ++i) {
        co_await WaitSeconds(0.03f);
        const float x = Random::Range(kFieldMinX, kFieldMaxX);
        const float y = Random::Range(kFieldMinY, kFieldMaxY);
        if (!bullet2Prefab.empty()) Resources::Instantiate(bullet2Prefab, Vec3{x, y, 0});
    }
}

Routine HeroesBattleGameplay::CauseDmgAndSock() {
    co_await WaitSeconds(0.15f);
    // Reset before the first pulse; with the counter still at its limit from the last second
    // attack, the pulses would stop at once.
    pulsesSecondAttack = 0;
    ShowSkillMissforTurn();
}

void HeroesBattleGameplay::ShowSkillMissforTurn() {
    // Ends the chain: each pulse hits all enemies and schedules the next 0.1 s later, and the call
    // after the last pulse stops here.
    if (pulsesSecondAttack >= kSecondAttackPulses) return;
    pulsesSecondAttack += 1;
    KillAllEnemy(0);
    Invoke("ShowSkillMissforTurn", 0.1f, [this] { ShowSkillMissforTurn(); });
}

Routine HeroesBattleGameplay::ShowSkillDrizka() {
    for (int i = 0; i < 16; ++i) {
        co_await WaitSeconds(0.02f);
        const float x = Random::Range(kFieldMinX, kFieldMaxX);
        const float y = Random::Range(kFieldMinY, kFieldMaxY);
        if (!skillPrefab.empty()) Resources::Instantiate(skillPrefab, Vec3{x, y, 0});
    }
}

Routine HeroesBattleGameplay::CauseDmgAndSockDrizka() {
    // The delay lets the first roots appear before the single hit of skill damage and its 2 s
    // stun.
    co_await WaitSeconds(0.2f);
    KillAllEnemy(1);
}

Routine HeroesBattleGameplay::AfterSpecial() {
    co_await WaitSeconds(6.0f);
    // Goes back to the stored base instead of doubling the halved value.
    timeAttack = curTime;
}

// ---- Sounds -------------------------------------------------------------------------------------------

void HeroesBattleGameplay::PlayAttackSound() {
    if (AudioController* a = Audio()) a->SoundHeroAttack(typeHeroes, 1);
}

void HeroesBattleGameplay::PlaySecondAttackSound() {
    AudioController* a = Audio();
    if (!a) return;
    // The Aasimar has no second-attack clip and borrows the Elf's; Destiny has one clip for all.
    if (typeHeroes == Aasimar)
        a->SoundHeroAttack(Elf, 2);
    else if (typeHeroes == Destiny)
        a->SoundHeroAttack(Destiny, 1);
    else
        a->SoundHeroAttack(typeHeroes, 2);
}

// Played from UseSkill rather than from an event, so it sounds once per cast however many events
// the animation raises.
void HeroesBattleGameplay::PlaySkillSound() {
    AudioController* a = Audio();
    if (!a) return;
    if (typeHeroes == Destiny)
        a->SoundHeroAttack(Destiny, 1);
    else
        a->SoundHeroSkill(typeHeroes);
}
