// The item icon "Item/InfoItem": background "BG", picture "Icon", the star group "Stars" with five
// stars, and the tick "Ticked" of the upgrade picker; the whole icon is one click area.
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/InfoItemController.h"
#include "meta/equipment/ItemScroll.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kIconSize{1.0f, 1.0f};
constexpr int kOrder = 12;

GameObject* BuildItemIcon() {
    GameObject* root = GameObject::Create("Item");
    auto* c = root->AddComponent<InfoItemController>();
    c->spriteBG = Sprite(root, {.name = "BG", .key = "equipmentbg1", .sortingOrder = kOrder});
    c->spriteItem =
        Sprite(root, {.name = "Icon",
                      .key = InfoItemController::nameSpriteWeapon[0],
                      .localPosition = {0, 0.04f, -0.002f},
                      .size = {InfoItemController::kPictureScale, InfoItemController::kPictureScale},
                      .sortingOrder = kOrder + 1});
    // The picture is drawn a little inside the background; the small look scales both alike.
    GameObject* stars = Child(root, "Stars", {0, 0, -0.004f});
    c->systemStar = stars;
    for (int i = 0; i < 5; ++i)
        c->star[i] = Sprite(stars, {.name = "Star" + std::to_string(i),
                                    .key = "eStar1",
                                    .localPosition = {0, InfoItemController::kStarY, 0},
                                    .sortingOrder = kOrder + 2});
    GameObject* tick = &Sprite(root, {.name = "Ticked",
                                      .key = "iconTick",
                                      .localPosition = {0.3f, 0.3f, -0.006f},
                                      .size = {0.55f, 0.55f},
                                      .sortingOrder = kOrder + 3})
                            ->gameObject();
    tick->SetActive(false);
    c->imgTicked = tick;

    auto* area = root->AddComponent<ClickArea>();
    area->size = kIconSize;
    Ref<InfoItemController> self(c);
    area->onClick = [self](GameObject& tapped) {
        // The end of a drag through the bag is not a tap.
        if (const auto* scroll = tapped.GetComponentInParent<ItemScroll>(); scroll && scroll->dragged())
            return;
        if (self) self->OnclickItem();
    };
    return root;
}

}  // namespace

namespace EquipmentPrefabs {

InfoItemController* CreateItemIcon(GameObject* parent, const std::string& name, Vec3 localPosition) {
    GameObject* icon = Resources::Instantiate(kItemIcon, parent);
    if (!icon) return nullptr;
    icon->name = name;
    icon->transform().localPosition = localPosition;
    icon->transform().localScale = {1, 1, 1};
    return icon->GetComponent<InfoItemController>();
}

void RegisterItemIcon() {
    Resources::Register(kItemIcon, BuildItemIcon);
}

}  // namespace EquipmentPrefabs
