// The bag "SelectMap/BagItem" and the sacrifice picker "SelectMap/BagItemUpgrade": a scrollable grid
// of item icons, four to a row ("BagItem0".. or "UpItem0".. in grid order). The bag has the item
// information card with "btnEquipItem" beside the grid; the picker has "btnOk" under it.
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/equipment/BagItemUpgradeController.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/EquipmentRules.h"
#include "meta/equipment/ItemScroll.h"
#include "meta/equipment/SystemBagItemController.h"

using namespace PrefabKit;

namespace {

// The window is a whole number of rows high, so at offset 0 no icon is cut at its lower edge.
constexpr int kVisibleRows = 4;
constexpr Vec2 kWindow{EquipmentRules::kGridStep * EquipmentRules::kGridColumns,
                       EquipmentRules::kGridStep* kVisibleRows};
constexpr float kWhiteUnits = 0.16f;  // "white" is 16 px

/// The grid window with its top-left corner at `topLeft`; returns the scroll.
ItemScroll* BuildGrid(GameObject* board, Vec3 topLeft, const std::string& emptyText) {
    // The size is a factor on the sprite's own 0.16 units, hence the division: a width of 3.2
    // needs 20. The added 0.2 lets the backing stand out by 0.1 on each side of the window.
    Sprite(board, {.name = "GridBack",
                   .key = "white",
                   .localPosition = topLeft + Vec3{kWindow.x / 2, -kWindow.y / 2, 0.01f},
                   .size = {(kWindow.x + 0.2f) / kWhiteUnits, (kWindow.y + 0.2f) / kWhiteUnits},
                   .sortingOrder = 2,
                   .color = Color::FromRGBA8(0x5e, 0x44, 0x24, 0x70)});
    // The window's origin is its top-left corner, so cells run to positive x and negative y, just
    // as EquipmentRules::GridPosition gives them.
    GameObject* window = Child(board, "Scroll", topLeft);
    auto* scroll = window->AddComponent<ItemScroll>();
    scroll->viewSize = kWindow;
    // Must be the same step GridPosition uses, or the scroll's rows and the icons would not line
    // up.
    scroll->rowHeight = EquipmentRules::kGridStep;
    scroll->content = Child(window, "BG_Item", {0, 0, -0.01f});
    // Hangs on the window and not on the content, so it stays in the middle whatever the scroll
    // offset is.
    TextMesh* hint = Text(window, {.name = "Empty",
                                   .text = emptyText,
                                   .localPosition = {kWindow.x / 2, -kWindow.y / 2, -0.01f},
                                   .size = 0.26f,
                                   .color = kGold,
                                   .box = {kWindow.x - 0.4f, 1}});
    scroll->emptyHint = &hint->gameObject();
    // Arrows at the window's edges while more rows wait beyond them.
    for (const bool below : {false, true}) {
        // Each arrow sits 0.22 to the right of the window, 0.2 inside its upper or lower edge.
        // Both start hidden and are handed to the scroll, which knows the offset.
        SpriteRenderer* arrow =
            Sprite(window, {.name = below ? "MoreBelow" : "MoreAbove",
                            .key = below ? "equipArrowDown" : "equipArrowUp",
                            .localPosition = {kWindow.x + 0.22f, below ? -kWindow.y + 0.2f : -0.2f, -0.01f},
                            .size = {0.45f, 0.45f},
                            .sortingOrder = 14});
        arrow->gameObject().SetActive(false);
        (below ? scroll->moreBelow : scroll->moreAbove) = &arrow->gameObject();
    }
    return scroll;
}

// Puts the grid at the left and the information card at the right of one board. The controller
// gets refs to the parts it changes later: scroll, content, marker frame and card.
GameObject* BuildBag() {
    MetaPanel::Frame f = MetaPanel::BuildFrame({.name = "BagItem", .title = "Bag", .size = {11.4f, 6.6f}});
    auto* c = f.root->AddComponent<SystemBagItemController>();
    c->Attach(f);
    ItemScroll* scroll = BuildGrid(f.board, {-5.05f, 2.25f, -0.02f}, "No free item for this slot");
    c->Scroll = scroll;
    c->BG_Item = scroll->content;
    // The frame moves onto the icon it marks (SystemBagItemController::ShowInfoItem).
    GameObject* selected =
        &Sprite(scroll->content.Get(), {.name = "Selected",
                                        .key = "equipSelected",
                                        .localPosition = {0, 0, SystemBagItemController::kSelectedZ},
                                        .size = {1.0f, 1.0f},
                                        .sortingOrder = 16})
             ->gameObject();
    // The frame is a child of the scroll content, so it moves along with the icon it marks when
    // the grid is scrolled.
    c->Selected = selected;
    GameObject* info = Child(f.board, "Info", {3.1f, -0.3f, -0.03f});
    Sprite(info, {.name = "Card", .key = "equipInfo", .size = {1, 1}, .sortingOrder = 6});
    // The text box is built on the same "Info" object as the card and the button, so hiding that
    // object hides all three.
    c->infoBox = ItemInfoBox::Build(info, {4.4f, 5.0f});
    // The button can outlast the controller for a moment, so it holds a Ref and tests it on each
    // tap.
    Ref<SystemBagItemController> self(c);
    Button(info, "btnEquipItem", "summonbut", {0, -1.95f, -0.02f}, "Equip", [self] {
        if (self) self->OnclickEquip();
    });
    c->Info = info;
    return f.root;
}

// Uses the same grid as the bag, but has no card and no marker frame; the button under the grid
// confirms the whole choice at once.
GameObject* BuildPicker() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "BagItemUpgrade", .title = "Choose 5 items", .size = {7.0f, 7.0f}});
    auto* c = f.root->AddComponent<BagItemUpgradeController>();
    c->Attach(f);
    // Half the window's width would centre the grid; the further 0.2 to the left makes room for
    // the arrows beyond its right edge.
    ItemScroll* scroll = BuildGrid(f.board, {-kWindow.x / 2 - 0.2f, 2.45f, -0.02f}, "No free item");
    c->Scroll = scroll;
    // The controller places its icons under this object, so it has to be the scroll's content, or
    // they would not move with the scroll.
    c->BG_ItemUpgrade = scroll->content;
    Ref<BagItemUpgradeController> self(c);
    Button(f.board, "btnOk", "summonbut", {0, -2.95f, -0.03f}, "OK", [self] {
        if (self) self->OnclickOk();
    });
    return f.root;
}

}  // namespace

namespace EquipmentPrefabs {
// The builders are passed as functions and not called here. The names are plain strings, so a
// change has to be made wherever a screen is instantiated by name too.
void RegisterBag() {
    Resources::Register("SelectMap/BagItem", BuildBag);
    Resources::Register("SelectMap/BagItemUpgrade", BuildPicker);
}
}  // namespace EquipmentPrefabs
