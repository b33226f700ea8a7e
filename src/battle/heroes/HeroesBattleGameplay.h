#pragma once
// One hero standing on the castle for a battle. Every frame it looks for the nearest enemy in
// front of it and attacks on its own timer through its skeleton's animations; at their keyframe
// events it launches projectiles or spawns damaging effects. Its numbers come from its level row,
// stars, skill levels, the team's equipment bonuses and the talents (HeroFormulas). Its skill is
// cast by the battle controller once the card has been paid for.
#include <optional>
#include <string>

#include "battle/BattleHooks.h"
#include "data/TableRecords.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tags.h"
#include "engine/physics/Physics2D.h"
#include "state/Records.h"

class Collider2D;
class EnemyController;
class GameObject;
class SkeletonAnimation;
struct SkeletonEvent;
struct TrackEntry;

class HeroesBattleGameplay : public BattleHeroBase {
public:
    // ---- Set on the hero's template.
    /// Hero number - 1 (0..10).
    int typeHeroes = 0;
    Ref<SkeletonAnimation> skeletonHeroes;
    /// Where the target search starts.
    Ref<GameObject> pointAttack;
    // Templates (resource names); empty: the hero has none.
    std::string bulletPrefab;
    std::string bullet2Prefab;
    std::string skillPrefab;
    std::string bulletReduceArmor = "HeroBullet/ItemRend";
    std::string bulletFreeze = "HeroBullet/ItemFrost";
    std::string bulletCheat = "HeroBullet/ItemSheep";

    // ---- Computed when the scene starts.
    std::optional<HeroBasics> InfoHeroesBasicNow;
    std::optional<SkillBasics> InfoSkillBasic1, InfoSkillBasic2, InfoSkillBasic3;
    HeroesBag heroesBag;
    std::optional<ItemController> item;
    int damageHero = 0;
    int curDmg = 0;
    float timeAttack = 1;
    float curTime = 1;
    float critRate = 0;
    float arp = 0;
    int damageReduce = 0;
    bool isItem = false;
    bool isItem2 = false;
    LayerMask LayerMask1;

    // ---- Run-time state.
    std::optional<RaycastHit2D> hit;
    float current_time = 0;
    bool isattack = false;
    bool isSkill = false;
    int randomAtk = 0;
    /// Gate of the second-attack sound (reset when an animation ends).
    int count = 0;
    /// Pulses done by Destiny's second attack. Its own counter: the end of the attack2
    /// animation resets `count`, and at x2 speed or a low frame rate that end can fall before
    /// the sixth pulse check, which would restart the chain.
    int pulsesSecondAttack = 0;
    static constexpr int kSecondAttackPulses = 5;
    bool ishaveCrit = false;
    bool isRepelEnemy = false;
    bool isSockEnemy = false;

    /// Offsets and pushes of the launches.
    static constexpr Vec3 kLaunchOffset{0.6f, 0.4f, 0};
    static constexpr float kPushAttack = 750;
    static constexpr float kPushSkillElf = 1000;
    static constexpr float kPushSkillHunter = 650;
    static constexpr float kPushCheat = 150;
    static constexpr float kPushFreeze = 120;
    static constexpr Vec3 kNoTarget{5, 0, 0};
    /// The target search: a box 0.1 x 5 swept 8.5 units to the right.
    static constexpr Vec2 kSearchBox{0.1f, 5};
    static constexpr float kSearchDistance = 8.5f;
    /// Field damage reaches only enemies left of this x.
    static constexpr float kFieldLimitX = 6.5f;
    /// Where the lanes are, in world height: the search box is centred on it.
    static constexpr float kLaneCentreY = -0.9f;

    void UseSkill() override;
    void SetTimeHeroAgain() override;
    void SetDamageHeroAgain() override;
    void SetCritHeroAgain() override;

    void SetDataHeroes();
    void SetItemRed();
    /// Starts `name` on track 0 unless it is already there.
    void SetAnim(const std::string& name, bool loop);

    /// The enemy behind this frame's search result, when it is alive; otherwise nullptr.
    EnemyController* LiveTarget() const;

    /// Launches a projectile: `AtkorSkill` 1 skill hit, 0 second-attack hit, 2 normal hit.
    GameObject* Showbullet(int AtkorSkill, Vec3 posAdd, const std::string& prefab, float force, bool aRepel,
                           bool aSock);
    /// An effect of `skillPrefab` at the target (or at (5, 0, 0)) dealing `dmg`.
    void Skill(int dmg);
    void ShowThunder();
    /// Damage to every listed enemy left of x 6.5: type 1 a skill hit, 0 a second-attack hit.
    void KillAllEnemy(int type);
    void SkillLunaraOrBrontel();
    void checkSpecialItem();

    void AnimationComplete(const TrackEntry& entry);
    void ActiveSkill(const TrackEntry& entry, const SkeletonEvent& e);

    /// Damage of this hero's skill hit and second-attack hit at its current D.
    int SkillHitDamage() const;
    int SecondHitDamage() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ArmourTheCastle();
    bool RollCrit();
    Vec3 AimPoint() const;
    void PlayAttackSound();
    void PlaySecondAttackSound();
    void PlaySkillSound();
    void RunSkill();
    void SecondAttack();
    void ShowSkillMissforTurn();

    Routine SkillMiss();
    Routine Showbullet2MissforTurn();
    Routine CauseDmgAndSock();
    Routine ShowSkillDrizka();
    Routine CauseDmgAndSockDrizka();
    Routine AfterSpecial();

    int completeListener_ = 0;
    int eventListener_ = 0;
    Ref<SkeletonAnimation> subscribed_;
};
