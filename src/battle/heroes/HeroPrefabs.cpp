// The heroes' resources: "HeroesGamePlay/0".."HeroesGamePlay/10", their projectiles
// ("HeroBullet/..."), their skill effects ("HeroEffect/..."), the thunder of special item 9
// ("Effect/EffThunder") and the badge over a hero's head ("ItemOnHead").
//
// Projectile kinds (BulletController types) follow the skill texts: 2 push-back, 3 lightning over
// a region with a stun, 5 and 8 stuns of 3.5 s and 5 s, 6 the panda's fire, 7 frost over a region
// with a slow, 10 a slow to half speed, 11 and 12 pierce and push back, 15 the sheep; 0 a plain
// hit and 1 a hit that also gives MP.
#include <array>
#include <string>

#include "battle/BattleTags.h"
#include "battle/BulletController.h"
#include "battle/CompleteSkeletonAnim.h"
#include "battle/RotateController.h"
#include "battle/heroes/HeroBulletStatus.h"
#include "battle/heroes/HeroModule.h"
#include "battle/heroes/HeroTemplates.h"
#include "battle/heroes/HeroesBattleGameplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

constexpr int kUnitOrder = 6;  // heroes draw with the enemies (depth = height)
constexpr int kShotOrder = 7;
constexpr int kEffectOrder = 8;

struct BulletLook {
    const char* resource;
    const char* sprite;
    int type;
    float radius;
    bool spins = false;
    bool alwaysSock = false;
};

constexpr std::array<BulletLook, 25> kBullets{{
    {"HeroBullet/SylwynArrow", "SylwynArrow", 0, 0.1f},
    {"HeroBullet/SylwynArrowGold", "SylwynArrowGold", 2, 0.14f},  // repels its target
    {"HeroBullet/SylwynPowerArrow", "SylwynPowerArrow", 2, 0.16f},
    {"HeroBullet/BrontelSpark", "BrontelSpark", 0, 0.12f},
    {"HeroBullet/BrontelThunderBall", "BrontelThunderBall", 3, 0.16f},  // lightning: region, stun 3 s
    {"HeroBullet/KorvakJavelin", "KorvakJavelin", 0, 0.1f},
    // Through every enemy in its path, each stunned 2 s.
    {"HeroBullet/KorvakJavelinBig", "KorvakJavelinBig", 12, 0.14f, false, true},
    {"HeroBullet/KorvakBear", "KorvakBear", 11, 0.4f},  // the bear charges through and repels
    {"HeroBullet/LunaraStarBolt", "LunaraStarBolt", 0, 0.12f},
    {"HeroBullet/LunaraStarBig", "LunaraStarBig", 5, 0.18f},  // stun 3.5 s
    {"HeroBullet/KensharSlash", "KensharSlash", 0, 0.16f},
    {"HeroBullet/PandaFireball", "PandaFireball", 0, 0.12f},
    {"HeroBullet/PandaFireBig", "PandaFireBig", 6, 0.18f},  // fire over his range
    {"HeroBullet/CorsaireShot", "CorsaireShot", 0, 0.07f},
    {"HeroBullet/FrostelleShard", "FrostelleShard", 1, 0.1f},         // her shards bring back MP
    {"HeroBullet/FrostelleShardBig", "FrostelleShardBig", 7, 0.14f},  // frost: region, slow
    {"HeroBullet/ValorimLight", "ValorimLight", 0, 0.1f},
    {"HeroBullet/ValorimLightBig", "ValorimLightBig", 8, 0.14f},  // stun 5 s
    {"HeroBullet/DemonGlaive", "DemonGlaive", 0, 0.16f, true},
    {"HeroBullet/DemonGlaiveBig", "DemonGlaiveBig", 12, 0.22f, true},  // through and repels
    {"HeroBullet/DrizkaThorn", "DrizkaThorn", 0, 0.08f},
    {"HeroBullet/DrizkaSeedBig", "DrizkaSeedBig", 10, 0.12f},  // slow to half speed for 4 s
    {"HeroBullet/ItemRend", "HeroItemRendBolt", 0, 0.12f, true},
    {"HeroBullet/ItemFrost", "HeroItemFrostOrb", 7, 0.12f, true},
    {"HeroBullet/ItemSheep", "HeroItemSheepOrb", 15, 0.12f, true},
}};

struct EffectLook {
    const char* resource;
    const char* skeleton;
    int type;  // CompleteSkeletonAnim type; 0 only shows
};

constexpr std::array<EffectLook, 10> kEffects{{
    {"HeroEffect/BrontelStrike", "hero_fx_thunder", 0},
    {"HeroEffect/LunaraStarfall", "hero_fx_starfall", 0},
    {"HeroEffect/KensharBlades", "hero_fx_blades", 4},     // a hit of radius 2.5 at each cut
    {"HeroEffect/PandaSlam", "hero_fx_pandaslam", 5},      // radius 2.5, stun 4 s
    {"HeroEffect/FrostelleNova", "hero_fx_frostnova", 7},  // radius 4.5, half speed for 3 s
    {"HeroEffect/DemonBurst", "hero_fx_demonburst", 9},    // radius 2.5, push-back
    {"HeroEffect/DrizkaRoots", "hero_fx_roots", 0},
    {"HeroEffect/CorsaireRain", "hero_fx_cannon", 0},
    {"HeroEffect/ValorimHeal", "hero_fx_heal", 0},
    {HeroTemplates::kEffThunder, "hero_fx_bigthunder", 3},  // radius 2 at once, stun 3 s
}};

GameObject* BuildBullet(const BulletLook& look) {
    GameObject* root = GameObject::Create(look.resource);
    root->layer = Layers::NameToLayer(BattleTags::kLayerBullet);
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    auto* circle = root->AddComponent<CircleCollider2D>();
    circle->radius = look.radius;
    circle->isTrigger = true;
    GameObject* art = GameObject::Create("Art", root);
    art->transform().localPosition = {0, 0, -0.1f};
    art->AddComponent<SpriteRenderer>(look.sprite)->sortingOrder = kShotOrder;
    if (look.spins) art->AddComponent<RotateController>()->typeMove = 0;
    root->AddComponent<BulletController>()->type = look.type;
    if (look.alwaysSock) root->AddComponent<HeroBulletStatus>()->alwaysSock = true;
    return root;
}

GameObject* BuildEffect(const EffectLook& look) {
    GameObject* root = GameObject::Create(look.resource);
    auto* skeleton = root->AddComponent<SkeletonAnimation>(look.skeleton);
    skeleton->sortingOrder = kEffectOrder;
    skeleton->SetAnimation(0, "animation", false);
    auto* c = root->AddComponent<CompleteSkeletonAnim>();
    c->type = look.type;
    c->skeleton = skeleton;
    return root;
}

GameObject* BuildHero(int index) {
    const HeroTemplates::Template& t = HeroTemplates::kTemplates[static_cast<size_t>(index)];
    GameObject* root = GameObject::Create("HeroesGamePlay/" + std::to_string(index));
    // A wooden stand under the feet, so the hero does not float in front of the wall.
    GameObject* ledge = GameObject::Create("Ledge", root);
    ledge->transform().localPosition = {0, 0.02f, 0.05f};
    ledge->AddComponent<SpriteRenderer>("HeroLedge")->sortingOrder = kUnitOrder - 1;
    GameObject* art = GameObject::Create("Skeleton", root);
    auto* skeleton = art->AddComponent<SkeletonAnimation>(t.skeleton);
    skeleton->sortingOrder = kUnitOrder;
    skeleton->SetAnimation(0, "stand", true);
    GameObject* point = GameObject::Create("pointAttack", root);
    point->transform().localPosition = {0.35f, 0.5f, 0};
    auto* hero = root->AddComponent<HeroesBattleGameplay>();
    hero->typeHeroes = index;
    hero->skeletonHeroes = skeleton;
    hero->pointAttack = point;
    hero->bulletPrefab = t.bullet;
    hero->bullet2Prefab = t.bullet2;
    hero->skillPrefab = t.skill;
    return root;
}

// The special item over the hero: its icon on the gold plate of the special band, bobbing.
GameObject* BuildItemOnHead() {
    GameObject* root = GameObject::Create(HeroTemplates::kItemOnHead);
    root->transform().localScale = {0.36f, 0.36f, 1};
    auto* icon = root->AddComponent<SpriteRenderer>(HeroTemplates::nameSpriteItem[0]);
    icon->sortingOrder = kUnitOrder + 2;
    GameObject* plate = GameObject::Create("Plate", root);
    plate->transform().localPosition = {0, 0, 0.01f};
    plate->AddComponent<SpriteRenderer>("equipmentbg1")->sortingOrder = kUnitOrder + 1;
    root->AddComponent<RotateController>()->typeMove = 1;
    return root;
}

}  // namespace

namespace HeroModule {

void RegisterHeroPrefabs() {
    for (int i = 0; i < HeroTemplates::kHeroCount; ++i)
        Resources::Register("HeroesGamePlay/" + std::to_string(i), [i] { return BuildHero(i); });
    for (const BulletLook& look : kBullets)
        Resources::Register(look.resource, [&look] { return BuildBullet(look); });
    for (const EffectLook& look : kEffects)
        Resources::Register(look.resource, [&look] { return BuildEffect(look); });
    Resources::Register(HeroTemplates::kItemOnHead, BuildItemOnHead);
}

}  // namespace HeroModule
