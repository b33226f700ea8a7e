// The enemy resources "Enemy/0".."Enemy/28" and "Enemy/sheep", their projectiles and the boss
// marker "isBoss". Each enemy: a kinematic body with its box on the layer and tag "Enemy", the
// skeleton of its kind, the point its attack ray starts from, and a health bar over its head.
#include <array>
#include <string>

#include "battle/BattleRules.h"
#include "battle/BattleTags.h"
#include "battle/BulletController.h"
#include "battle/EnemyController.h"
#include "battle/RotateController.h"
#include "battle/prefabs/BattlePrefabs.h"
#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace PrefabKit;

namespace {

/// What tells one enemy resource from another.
struct EnemyLook {
    const char* skeleton;  // skeletons/<name>.json
    float width;           // body box, world units
    float height;
    const char* bullet;  // projectile resource of the ranged kinds, or nullptr
};

// By resource number 0..28; 29 is the sheep.
constexpr std::array<EnemyLook, 30> kLooks{{
    {"enemy0", 0.55f, 0.85f, nullptr},               // goblin warrior
    {"enemy1", 0.55f, 0.9f, "Bullet/orbGreen"},      // goblin shaman
    {"enemy2", 0.7f, 1.0f, nullptr},                 // goblin champion
    {"enemy3", 0.55f, 0.95f, "Bullet/orbPurple"},    // goblin seer
    {"enemy4", 0.7f, 1.2f, nullptr},                 // orc grunt
    {"enemy5", 0.8f, 1.25f, nullptr},                // orc guard
    {"enemy6", 0.7f, 1.2f, "Bullet/axe"},            // orc axe thrower
    {"enemy7", 0.7f, 1.2f, nullptr},                 // orc berserker
    {"enemy8", 0.7f, 1.2f, "Bullet/orbFire"},        // orc shaman
    {"enemy9", 0.75f, 1.35f, "Bullet/spear"},        // forest troll
    {"enemy10", 0.8f, 1.35f, nullptr},               // troll soldier
    {"enemy11", 0.9f, 1.45f, nullptr},               // troll crusher
    {"enemy12", 0.75f, 1.35f, "Bullet/enemyArrow"},  // forest troll stalker
    {"enemy13", 0.75f, 1.35f, "Bullet/orbSkull"},    // troll hexer
    {"enemy14", 0.75f, 1.35f, "Bullet/rock"},        // dark troll
    {"enemy15", 0.75f, 1.4f, "Bullet/orbShadow"},    // dark troll shade
    {"enemy16", 0.7f, 1.2f, "Bullet/ghostFire"},     // tormented soul
    {"enemy17", 1.0f, 0.6f, nullptr},                // cave crawler
    {"enemy18", 1.1f, 0.7f, nullptr},                // scorpion
    {"enemy19", 0.6f, 1.2f, "Bullet/orbWitch"},      // witch
    {"enemy20", 1.0f, 1.6f, nullptr},                // mountain ogre
    {"enemy21", 0.7f, 1.2f, nullptr},                // sea raider
    {"enemy22", 0.55f, 1.15f, "Bullet/elfArrow"},    // elf archer
    {"enemy23", 0.55f, 1.2f, "Bullet/elfBolt"},      // elf ranger
    {"enemy24", 0.6f, 1.1f, "Bullet/rock"},          // bandit slinger
    {"enemy25", 0.9f, 1.25f, nullptr},               // goblin bomber
    {"enemy26", 1.0f, 1.35f, nullptr},               // goblin demolisher
    {"enemy27", 2.0f, 1.9f, nullptr},                // green dragon
    {"enemy28", 2.0f, 1.9f, nullptr},                // golden dragon
    {"sheep", 0.7f, 0.6f, nullptr},                  // sheep
}};

GameObject* BuildEnemy(int kind) {
    const EnemyLook& look = kLooks[static_cast<size_t>(kind)];
    GameObject* root =
        GameObject::Create(kind == BattleRules::kSheepKind ? "Enemy sheep" : "Enemy " + std::to_string(kind));
    root->SetTag(BattleTags::kEnemy);
    root->layer = Layers::NameToLayer(BattleTags::kLayerEnemy);

    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = root->AddComponent<BoxCollider2D>();
    box->size = {look.width, look.height};
    box->offset = {0, look.height / 2};

    GameObject* art = Child(root, "Skeleton");
    auto* skeleton = art->AddComponent<SkeletonAnimation>(look.skeleton);
    skeleton->SetAnimation(0, kind == BattleRules::kSheepKind ? "stand" : "run", true);

    GameObject* attack = Child(root, "attack", {-look.width / 2, look.height * 0.45f, 0});

    GameObject* bar = Child(root, "barHp", {0, look.height + 0.22f, -0.05f});
    Sprite(bar, {.name = "Back", .key = "barbg", .size = {0.26f, 0.3f}, .sortingOrder = 20});
    SpriteRenderer* fill = Sprite(bar, {.name = "Fill",
                                        .key = "barred",
                                        .localPosition = {0, 0, -0.001f},
                                        .size = {0.26f, 0.3f},
                                        .sortingOrder = 21});
    bar->SetActive(false);

    auto* c = root->AddComponent<EnemyController>();
    c->typeOfEnemy = kind;
    c->skeletonEnemy = skeleton;
    c->attack = attack;
    c->clipHealthEnemy = fill;
    c->barHp = bar;
    c->collider = box;
    c->body = body;
    if (look.bullet) c->bulletEnemy = look.bullet;
    return root;
}

// ---- Enemy projectiles ------------------------------------------------------------------------

struct EnemyBulletLook {
    const char* resource;
    const char* sprite;
    float radius;
    bool spins;
};

constexpr std::array<EnemyBulletLook, 12> kEnemyBullets{{
    {"Bullet/orbGreen", SpriteKey("bulletOrbGreen"), 0.12f, false},
    {"Bullet/orbPurple", SpriteKey("bulletOrbPurple"), 0.12f, false},
    {"Bullet/orbFire", SpriteKey("bulletOrbFire"), 0.13f, false},
    {"Bullet/orbSkull", SpriteKey("bulletOrbSkull"), 0.13f, false},
    {"Bullet/orbShadow", SpriteKey("bulletOrbShadow"), 0.13f, false},
    {"Bullet/orbWitch", SpriteKey("bulletOrbWitch"), 0.12f, false},
    {"Bullet/ghostFire", SpriteKey("bulletGhostFire"), 0.12f, false},
    {"Bullet/axe", SpriteKey("bulletAxe"), 0.14f, true},
    {"Bullet/rock", SpriteKey("bulletRock"), 0.1f, true},
    {"Bullet/spear", SpriteKey("bulletSpear"), 0.1f, false},
    {"Bullet/enemyArrow", SpriteKey("bulletEnemyArrow"), 0.08f, false},
    {"Bullet/elfArrow", SpriteKey("bulletElfArrow"), 0.08f, false},
}};
constexpr EnemyBulletLook kElfBolt{"Bullet/elfBolt", SpriteKey("bulletElfBolt"), 0.1f, false};

GameObject* BuildEnemyBullet(const EnemyBulletLook& look) {
    GameObject* root = GameObject::Create(look.resource);
    root->layer = Layers::NameToLayer(BattleTags::kLayerBullet);
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    auto* circle = root->AddComponent<CircleCollider2D>();
    circle->radius = look.radius;
    circle->isTrigger = true;
    GameObject* art = Child(root, "Art", {0, 0, -0.1f});
    auto* sprite = art->AddComponent<SpriteRenderer>(look.sprite);
    sprite->sortingOrder = 5;
    // They fly leftwards: mirror the art drawn facing right.
    art->transform().localScale = {-1, 1, 1};
    if (look.spins) art->AddComponent<RotateController>()->typeMove = 3;
    root->AddComponent<BulletController>()->type = BulletController::kFirstEnemyType;
    return root;
}

// A glowing ring at the boss's feet: it fits every size of boss and pulses to draw the eye.
GameObject* BuildBossMarker() {
    GameObject* root = GameObject::Create("isBoss");
    GameObject* ring = Child(root, "Ring", {0, 0.02f, 0.05f});
    auto* sprite = ring->AddComponent<SpriteRenderer>("bossRing");
    sprite->sortingOrder = -2;
    ring->AddComponent<RotateController>()->typeMove = 2;
    return root;
}

}  // namespace

namespace BattlePrefabs {

void RegisterEnemies() {
    for (int kind = 0; kind <= 28; ++kind)
        Resources::Register("Enemy/" + std::to_string(kind), [kind] { return BuildEnemy(kind); });
    Resources::Register("Enemy/sheep", [] { return BuildEnemy(BattleRules::kSheepKind); });
    for (const EnemyBulletLook& b : kEnemyBullets)
        Resources::Register(b.resource, [&b] { return BuildEnemyBullet(b); });
    Resources::Register(kElfBolt.resource, [] { return BuildEnemyBullet(kElfBolt); });
    Resources::Register("isBoss", BuildBossMarker);
}

}  // namespace BattlePrefabs
