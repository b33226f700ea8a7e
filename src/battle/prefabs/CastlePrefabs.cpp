// The crossbow "UIGamePlay/ArmBase" on the castle and its arrow "Bullet/Arrow".
#include "battle/BattleTags.h"
#include "battle/BulletController.h"
#include "battle/CrossbowController.h"
#include "battle/prefabs/BattlePrefabs.h"
#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace PrefabKit;

namespace {

GameObject* BuildCrossbow() {
    GameObject* root = GameObject::Create("ArmBase");
    root->transform().localScale = {0.72f, 0.72f, 1};
    // The mount is a turntable: round, so it can turn with the bow.
    SpriteRenderer* mount =
        Sprite(root, {.name = "Mount", .key = "armBase", .localPosition = {0, 0, 0.02f}, .sortingOrder = 3});
    GameObject* art = Child(root, "Bow", {0, 0, -0.02f});
    auto* skeleton = art->AddComponent<SkeletonAnimation>("crossbow", "Bow1");
    skeleton->sortingOrder = 4;
    GameObject* point = Child(root, "pointAttack", {0.2f, 0, 0});
    auto* c = root->AddComponent<CrossbowController>();
    c->spriteBaseArm = mount;
    c->skeleton = skeleton;
    c->pointAttack = point;
    return root;
}

GameObject* BuildArrow() {
    GameObject* root = GameObject::Create("Arrow");
    root->layer = Layers::NameToLayer(BattleTags::kLayerBullet);
    auto* body = root->AddComponent<Rigidbody2D>();
    // With no gravity and a frozen rotation, physics neither bends the flight nor turns the arrow.
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    auto* box = root->AddComponent<BoxCollider2D>();
    box->size = {0.4f, 0.1f};
    // The box covers x from -0.1 to 0.3, so it reaches further on the +x side of the root than
    // behind it.
    box->offset = {0.1f, 0};
    box->isTrigger = true;
    Sprite(root, {.name = "Art", .key = "arrow", .localPosition = {0, 0, -0.1f}, .sortingOrder = 6});
    // Type 0 is the crossbow's arrow; the enemies' projectiles carry
    // BulletController::kFirstEnemyType instead.
    root->AddComponent<BulletController>()->type = 0;
    return root;
}

}  // namespace

namespace BattlePrefabs {

void RegisterCastle() {
    Resources::Register("UIGamePlay/ArmBase", BuildCrossbow);
    Resources::Register("Bullet/Arrow", BuildArrow);
}

}  // namespace BattlePrefabs
