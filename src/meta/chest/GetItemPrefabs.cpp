// The item purchase "SelectMap/GetItem" (a row of sample items, the price and "btnGetItem"),
// its reward view "SelectMap/BonusGetItem" (chest and reward area "Point") and one item
// "SelectMap/ItemGet".
#include <array>
#include <string>

#include "battle/ItemDrop.h"
#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/NumberText.h"
#include "meta/chest/BonusGetItemController.h"
#include "meta/chest/ChestPrefabs.h"
#include "meta/chest/ChestRules.h"
#include "meta/chest/GetItemController.h"
#include "meta/chest/ItemGet.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/InfoItemController.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kPanelSize{7.4f, 5.0f};
// A few of the items the purchase can give, as its picture.
constexpr std::array<int, 4> kSample{5, 12, 3, 16};

constexpr Vec2 kViewSize{7.6f, 6.6f};
constexpr Vec3 kChestAt{0, 1.15f, -0.03f};
constexpr Vec3 kPointAt{0, -0.75f, -0.06f};
constexpr Vec2 kPointArea{7.2f, 3.8f};

// The limit is inclusive: of the samples, 5 and 3 get "equipmentbg1", while 12 and 16 get
// "equipmentbg2".
const char* BandBg(int type) {
    return type <= 10 ? "equipmentbg1" : "equipmentbg2";
}

// Builds the frame first, since the controller is attached to it and everything else hangs on its
// board. Each of the four samples is a pair of sprites, and the buy button leads to
// GetItemController::OnclickGetItem.
GameObject* BuildGetItem() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "GetItem", .title = "Equipment Chest", .size = kPanelSize});
    auto* c = f.root->AddComponent<GetItemController>();
    c->Attach(f);
    GameObject* board = f.board;
    for (size_t i = 0; i < kSample.size(); ++i) {
        // Centres the four samples on the board with 1.3 between them: -1.95, -0.65, 0.65 and
        // 1.95. Another number of samples needs another start value, which is half of the whole
        // span.
        const float x = -1.95f + 1.3f * static_cast<float>(i);
        const int type = kSample[i];
        Sprite(board, {.name = "SampleBg",
                       .key = BandBg(type),
                       .localPosition = {x, 0.55f, -0.02f},
                       .sortingOrder = 3});
        // Same place as its background but one sorting order higher, so the item is drawn over it.
        Sprite(board, {.name = "Sample",
                       .key = ItemDrop::nameSpriteWeapon[static_cast<size_t>(type)],
                       .localPosition = {x, 0.55f, -0.03f},
                       .size = {0.8f, 0.8f},
                       .sortingOrder = 4});
    }
    Text(board, {.name = "Info",
                 .text = "6 random items of the first two bands",
                 .localPosition = {0, -0.45f, -0.02f},
                 .size = 0.27f,
                 .color = kInk,
                 .outline = false});
    Sprite(board, {.name = "Gem",
                   .key = "diamond",
                   .localPosition = {-0.35f, -1.05f, -0.02f},
                   .size = {0.6f, 0.6f},
                   .sortingOrder = 4});
    // The number comes from ChestRules, so the label follows a change of the constant. It is
    // anchored at its left edge to grow away from the diamond, whatever its number of digits.
    Text(board, {.name = "Price",
                 .text = NumberText::Count(ChestRules::kItemPrice),
                 .localPosition = {-0.05f, -1.05f, -0.02f},
                 .size = 0.3f,
                 .color = kInk,
                 .anchor = TextAnchor::MiddleLeft,
                 .outline = false});
    // The button holds a Ref and tests it on each tap, so a tap after the controller is gone does
    // nothing.
    Ref<GetItemController> self(c);
    Button(board, "btnGetItem", "anniu", {0, -1.75f, -0.05f}, "Buy", [self] {
        if (self) self->OnclickGetItem();
    });
    return f.root;
}

// Leaves the chest, the board and the reward area in the controller's fields, which it needs to
// play the opening and place the items. The frame has no close button, so the tap on "Point" is
// the way out that this builder provides.
GameObject* BuildItemView() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "BonusGetItem", .size = kViewSize, .closeButton = false});
    auto* c = f.root->AddComponent<BonusGetItemController>();
    c->Attach(f);
    c->box = f.board;
    GameObject* chest = Child(f.board, "Chest", kChestAt);
    chest->transform().localScale = {ChestPrefabs::kChestScale, ChestPrefabs::kChestScale, 1};
    auto* skeleton = chest->AddComponent<SkeletonAnimation>(ChestPrefabs::kChestSkeleton);
    skeleton->sortingOrder = 4;
    c->skeletonChest = skeleton;
    GameObject* point = Child(f.board, "Point", kPointAt);
    // The area lies on the same object the items are meant for, so a tap between or on them counts
    // as a tap to continue.
    auto* area = point->AddComponent<ClickArea>();
    area->size = kPointArea;
    Ref<BonusGetItemController> self(c);
    area->onClick = [self](GameObject&) {
        if (self) self->OnclickOK();
    };
    // The position is relative to "Point", which itself sits at -0.75, so 3.21 puts the hint at
    // 2.46 on the board. It is built inactive and stays unseen until it is switched on.
    Text(point, {.name = "Hint",
                 .text = "Tap to continue",
                 .localPosition = {-1.9f, 3.21f, -0.01f},  // where the chest rewards have it
                 .size = 0.22f,
                 .color = kInk,
                 .bold = false,
                 .outline = false,
                 .box = {2.4f, 0.3f}})
        ->gameObject()
        .SetActive(false);
    c->Point = point;
    return f.root;
}

// Builds an empty shell: no type, item or name is set here. ItemGet::Start fills it in, so whoever
// creates one has to set its fields before that.
GameObject* BuildItem() {
    GameObject* root = GameObject::Create("ItemGet");
    auto* g = root->AddComponent<ItemGet>();
    // The icon is missing only if its resource is not registered; the refs then stay empty and
    // ItemGet skips them.
    if (InfoItemController* icon = EquipmentPrefabs::CreateItemIcon(root, "Icon")) {
        g->icon = icon;
        g->spriteBG = icon->spriteBG;
        g->spriteItem = icon->spriteItem;
        // A picture only: a tap on it goes to the reward area behind, which closes the view.
        if (auto* area = icon->gameObject().GetComponent<ClickArea>()) area->SetEnabled(false);
        // Set on the icon and not on the root, because ItemGet::Start animates the root's scale
        // from 0.2 to 1 and would overwrite it there.
        icon->transform().localScale = {1.1f, 1.1f, 1};
    }
    g->textMesh = Text(root, {.name = "Name",
                              .localPosition = {0, -0.75f, -0.02f},
                              .size = 0.22f,
                              .sortingOrder = 8,
                              .box = {1.9f, 0.4f}});
    return root;
}

}  // namespace

namespace ChestPrefabs {

// Has to run before one of these names is instantiated. GetItemController asks for the reward view
// by its own kRewardView, so that name and BonusGetItemController::kResource must stay equal.
void RegisterGetItem() {
    Resources::Register(GetItemController::kResource, BuildGetItem);
    Resources::Register(BonusGetItemController::kResource, BuildItemView);
    Resources::Register(BonusGetItemController::kItem, BuildItem);
}

}  // namespace ChestPrefabs
