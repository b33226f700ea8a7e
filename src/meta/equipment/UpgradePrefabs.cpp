// The item upgrade panel "SelectMap/SystemUpgradeItem": the item on the forge decoration with its
// level and stars, the five sacrifice holders, "btnAddItem" (the picker), "btnCoin" and
// "btnDiamond" with their prices.
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/NumberText.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/InfoItemController.h"
#include "meta/equipment/SystemUpgradeItemController.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kBoardSize{9.6f, 6.6f};
// Centre of the item group. The background and the icon follow it fully, but the stars and the
// level text take only its y, so a change of x would leave them behind.
constexpr Vec3 kItemAt{0, 1.2f, -0.03f};
constexpr float kHolderY = -1.05f;
constexpr float kHolderStep = 1.25f;
constexpr float kButtonY = -2.35f;

// Builds the panel's objects and stores them in the controller's references. Sprites and texts
// that depend on the item are only placeholders here; the controller's Start draws the real
// values.
GameObject* BuildUpgrade() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "SystemUpgradeItem", .title = "Upgrade", .size = kBoardSize});
    auto* c = f.root->AddComponent<SystemUpgradeItemController>();
    c->Attach(f);
    GameObject* board = f.board;

    // Sits 0.01 deeper than the item and has the lowest sorting order of the group (3, against 8
    // for the background, 9 for the icon and 10 for the stars), so it stays behind them.
    GameObject* deco = Child(board, "Decoration", kItemAt + Vec3{0, 0, 0.01f});
    // Gets no skeleton data here; the controller's Start loads it and starts the loop.
    auto* skeleton = deco->AddComponent<SkeletonAnimation>();
    skeleton->sortingOrder = 3;
    c->SkeletonAnimation = skeleton;
    c->BG_ItemUpgrade = Sprite(board, {.name = "ItemBG",
                                       .key = "equipmentbg1",
                                       .localPosition = kItemAt,
                                       .size = {1.2f, 1.2f},
                                       .sortingOrder = 8});
    c->IconItemUpgrade = Sprite(board, {.name = "ItemIcon",
                                        .key = InfoItemController::nameSpriteWeapon[0],
                                        .localPosition = kItemAt + Vec3{0, 0.04f, -0.002f},
                                        .size = {1.0f, 1.0f},
                                        .sortingOrder = 9});
    // Spaced 0.26 apart around x = 0: star 0 is at -0.52, star 2 at 0 and star 4 at 0.52, all at y
    // = 1.2 - 0.5 = 0.7.
    for (int i = 0; i < 5; ++i)
        c->Stars[i] = Sprite(
            board, {.name = "Star" + std::to_string(i),
                    .key = "eStar1",
                    .localPosition = {-0.52f + 0.26f * static_cast<float>(i), kItemAt.y - 0.5f, -0.04f},
                    .size = {1.1f, 1.1f},
                    .sortingOrder = 10});
    c->textMeshLevel = Text(board, {.name = "ItemLevel",
                                    .localPosition = {1.55f, kItemAt.y + 0.45f, -0.04f},
                                    .size = 0.26f,
                                    .box = {1.0f, 0.35f}});

    // Lies at y = -1.05 - 0.8 = -1.85, between the holders and the buttons at -2.35. The text
    // stays empty until ShowChance fills it.
    c->textMeshChance = Text(board, {.name = "Chance",
                                     .localPosition = {0, kHolderY - 0.8f, -0.04f},
                                     .size = 0.24f,
                                     .color = kInk,
                                     .outline = false,
                                     .box = {6.0f, 0.35f}});
    // Index 2 is the middle holder, so the x positions run -2.5, -1.25, 0, 1.25, 2.5. The row is
    // centred only for five holders; another kSacrifices needs another middle index.
    for (int i = 0; i < EquipmentRules::kSacrifices; ++i) {
        GameObject* holder = Child(board, "Dedication" + std::to_string(i),
                                   {kHolderStep * static_cast<float>(i - 2), kHolderY, -0.03f});
        // The socket shares its holder with the icon that ShowConfirmed adds later at z = -0.01.
        Sprite(holder, {.name = "Socket", .key = "equipSlot", .size = {1.15f, 1.15f}, .sortingOrder = 5});
        c->BG_ItemDedication[i] = holder;
    }

    // The handlers keep a Ref instead of the raw pointer and test it on each tap, so a tap does
    // nothing once the reference is empty.
    Ref<SystemUpgradeItemController> self(c);
    Button(board, "btnAddItem", "anniu", {0, kButtonY, -0.03f}, "Choose items", [self] {
        if (self) self->OnclickBoxItemDedication();
    });
    // The label is made from the price constant in EquipmentRules, so a changed price needs no
    // edit here.
    GameObject* coin = Button(board, "btnCoin", "summonbut", {-3.0f, kButtonY, -0.03f},
                              NumberText::Count(EquipmentRules::kPriceCoin), [self] {
                                  if (self) self->OnclickUpgradeByCoin();
                              });
    // A child of the button, so its position counts from the button's centre: on the board it
    // stands at x = -3.0 - 0.95 = -3.95.
    Sprite(coin, {.name = "CoinIcon",
                  .key = "coin1",
                  .localPosition = {-0.95f, 0, -0.01f},
                  .size = {0.5f, 0.5f},
                  .sortingOrder = 12});
    // Same layout as the coin button, mirrored to x = 3.0, with its icon at 2.05 on the board.
    GameObject* diamond = Button(board, "btnDiamond", "summonbut", {3.0f, kButtonY, -0.03f},
                                 NumberText::Count(EquipmentRules::kPriceDiamond), [self] {
                                     if (self) self->OnclickUpgradeByDiamond();
                                 });
    Sprite(diamond, {.name = "DiamondIcon",
                     .key = "diamond",
                     .localPosition = {-0.95f, 0, -0.01f},
                     .size = {0.5f, 0.5f},
                     .sortingOrder = 12});
    return f.root;
}

}  // namespace

namespace EquipmentPrefabs {
void RegisterUpgrade() {
    // Only the builder is stored here; no panel is built yet. The key must match the path that
    // callers pass to Resources::Instantiate.
    Resources::Register("SelectMap/SystemUpgradeItem", BuildUpgrade);
}
}  // namespace EquipmentPrefabs
