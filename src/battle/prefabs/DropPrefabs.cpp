// Pickups "Drop/Coin", "Drop/Diamond", "Drop/MP"; the battle drops "ItemDrop" and
// "SoulHeroDrop"; and their icons on the result panels, "ItemDropShow" and "SoulHeroDropShow".
#include "battle/AllDropController.h"
#include "battle/ItemDrop.h"
#include "battle/SoulHeroDrop.h"
#include "battle/prefabs/BattlePrefabs.h"
#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"

using namespace PrefabKit;

namespace {

// The three pickups share this builder and differ in name, type, sprite and size. The art lies at
// z = -3, in front of the units, whose z follows their y and stays above that.
GameObject* BuildPickup(const char* name, int type, const char* sprite, float size) {
    GameObject* root = GameObject::Create(name);
    Sprite(root, {.name = "Art",
                  .key = sprite,
                  .localPosition = {0, 0, -3.0f},
                  .size = {size, size},
                  .sortingOrder = 12});
    root->AddComponent<AllDropController>()->type = type;
    return root;
}

GameObject* BuildItem(bool show) {
    GameObject* root = GameObject::Create(show ? "ItemDropShow" : "ItemDrop");
    const float s = show ? 0.7f : 0.5f;
    auto* c = root->AddComponent<ItemDrop>();
    c->typeItemDrop = show ? 1 : 0;
    c->spriteBG = Sprite(root, {.name = "Frame",
                                .key = "equipmentbg1",
                                .localPosition = {0, 0, -3.0f},
                                .size = {s, s},
                                .sortingOrder = 12});
    // The icon takes 85% of the frame, 0.425 for a drop and 0.595 on a panel, so the frame stays
    // visible around it. It is also slightly nearer and one sorting step higher, which keeps it on
    // top.
    c->spriteItem = Sprite(root, {.name = "Icon",
                                  .key = "itemOakheartSword",
                                  .localPosition = {0, 0, -3.01f},
                                  .size = {s * 0.85f, s * 0.85f},
                                  .sortingOrder = 13});
    return root;
}

GameObject* BuildSoul(bool show) {
    GameObject* root = GameObject::Create(show ? "SoulHeroDropShow" : "SoulHeroDrop");
    const float s = show ? 0.7f : 0.5f;
    auto* c = root->AddComponent<SoulHeroDrop>();
    c->typeItemDrop = show ? 1 : 0;
    // The glow has the full size and the head 80% of it, so a rim of light shows around the head.
    // The controller gets no pointer to the glow, only to the head and the number.
    Sprite(root, {.name = "Glow",
                  .key = "soulGlow",
                  .localPosition = {0, 0, -2.99f},
                  .size = {s, s},
                  .sortingOrder = 11});
    c->spriteItem = Sprite(root, {.name = "Head",
                                  .key = "SylwynHead",
                                  .localPosition = {0, 0, -3.0f},
                                  .size = {s * 0.8f, s * 0.8f},
                                  .sortingOrder = 12});
    // The numbers are laid out for the drop size of 0.5, and s / 0.5 scales them with the icon. On
    // a panel the factor is 1.4, so the offset becomes 0.448, -0.392 and the text size 0.308, and
    // the count keeps its place at the lower right.
    c->textMeshNumber = Text(root, {.name = "Number",
                                    .text = "x1",
                                    .localPosition = {0.32f * s / 0.5f, -0.28f * s / 0.5f, -3.02f},
                                    .size = 0.22f * s / 0.5f,
                                    .sortingOrder = 14});
    return root;
}

}  // namespace

namespace BattlePrefabs {

// The lambdas take no arguments, so each one fixes the builder's parameters for its resource name.
void RegisterDrops() {
    Resources::Register("Drop/Coin",
                        [] { return BuildPickup("Coin", AllDropController::kCoin, "coin1", 0.45f); });
    Resources::Register("Drop/Diamond",
                        [] { return BuildPickup("Diamond", AllDropController::kDiamond, "diamond", 0.55f); });
    Resources::Register("Drop/MP", [] { return BuildPickup("MP", AllDropController::kMP, "dropMP", 1.0f); });
    Resources::Register("ItemDrop", [] { return BuildItem(false); });
    Resources::Register("ItemDropShow", [] { return BuildItem(true); });
    Resources::Register("SoulHeroDrop", [] { return BuildSoul(false); });
    Resources::Register("SoulHeroDropShow", [] { return BuildSoul(true); });
}

}  // namespace BattlePrefabs
