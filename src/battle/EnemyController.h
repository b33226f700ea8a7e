#pragma once
// One enemy on the battlefield, from its creation by the spawner to its removal: statistics
// from its wave row, walking, attacking on a timer, the one damage rule every attacker uses,
// the status effects (stun, slow, push-back, sheep), death with its drops, and the fade-out.
#include <functional>
#include <string>
#include <vector>

#include "data/TableRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tags.h"

class Collider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteRenderer;

class EnemyController : public Behaviour {
public:
    // ---- Statistics (from the wave row).
    float _maxHP = 0;
    float curHpEnemy = 0;
    float armor = 0;
    int damageEnemy = 0;
    float distanceAttack = 0;
    float timeAttack = 0;
    float speed = 1;
    float curSpeed = 0;
    float speedSlow = 0;
    int isBoss = 0;
    int goldnum = 0;
    int goldpro = 0;
    int showgoldnum = 0;
    int magicnum = 0;
    int magicpro = 0;
    int numberenergy = 0;
    int equipcolor = 0;
    int equiphud = 0;
    float percentSoul = 0.8f;
    /// The kind (editor value of the resource); 29 marks a sheep.
    int typeOfEnemy = 0;

    // ---- State.
    float current_time = 0;
    bool isDeath = false;
    bool isAttacking = false;
    bool isSock = false;
    bool isSlow = false;
    bool isSheep = false;
    bool isShield = false;
    /// The collider the last attack ray hit, or none.
    Ref<Collider2D> hit;
    int damageTrust = 0;
    /// On a sheep: the enemy it stands in for.
    Ref<EnemyController> _parent;
    Ref<GameObject> effSock;
    Ref<GameObject> _isBoss;
    Ref<GameObject> _UIGamePlay;
    LayerMask LayerMask1;

    // ---- Resource references.
    Ref<SkeletonAnimation> skeletonEnemy;
    /// Where the attack ray starts.
    Ref<GameObject> attack;
    Ref<SpriteRenderer> clipHealthEnemy;
    Ref<GameObject> barHp;
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> body;
    /// Templates (resource names).
    std::string EffHit = "Effect/EffHit";
    std::string Blood = "Text/Blood";
    std::string textCoin = "Text/Coin";
    std::string textDiamond = "Text/Diamond";
    std::string coin = "Drop/Coin";
    std::string diamond = "Drop/Diamond";
    std::string energy = "Drop/MP";
    std::string bulletEnemy;

    /// Raised once, at death, with this enemy as sender.
    using KilledHandler = std::function<void(EnemyController& sender)>;
    void AddEnemyKilled(KilledHandler handler) { EnemyKilled.push_back(std::move(handler)); }

    void SetDataEnemy(const level1& row);
    void SetDataEnemy2(const level2& row);
    void SetDataEnemy3(const level3& row);

    /// The damage rule of every attacker.
    void get_hit(int damage, bool isCrit, int armorReduce, float percentAmorPene);
    void Sock(float time);
    void Slow(float time, int percent);
    void Repel();
    void ShowSheep();
    void SetClipHP();

    /// A sheep's end after 3 s (scheduled by the sheep itself).
    void DestroySheep();
    /// The hidden enemy comes back where its sheep stood.
    void AfterSheep(Vec3 position);

protected:
    void Start() override;
    void Update() override;

private:
    struct WaveStats {
        int maxhp, attack, defense, attackdistance, movespeed, isboss, goldnum, goldpro, showgoldnum,
            magicpro, magicnum, energy, equipcolor, equiphud;
        float attackspeed;
    };
    void DataTrust(const WaveStats& s);
    void IfisBoss();
    void SetPosition();
    void SetSkeleton();
    Routine ShieldAfterInstace();
    void AllAnimEnemy();
    void SetAnim(const std::string& name, bool loop);
    void AnimationComplete(const std::string& name);
    void ActiveSkill(const std::string& eventName);
    void ShowBulletEnemy();
    void DestroyEverythingWhenDie();
    void DeathExplode();
    Routine changeColor();
    void CheckCoinDrop();
    Routine ShowCoin();
    void CheckDiamondDrop();
    void checkItemDrop();
    void MPDrop();
    void CheckProgressMission();
    void checkSoulHeroDrop();
    void EndSock();
    void EndSlow();
    void Die();
    void SetAlpha(float a);
    void SetTint(float r, float g, float b);
    void JumpDrop(GameObject& drop, Vec3 to, float height, float duration);

    std::vector<KilledHandler> EnemyKilled;
    bool killedRaised_ = false;
    float alpha_ = 1;
};
