// The chest panel "SelectMap/5" (banners, page marker, the two draw buttons "btnOne" and
// "btnTen"), its reward view "SelectMap/BonusChest" (chest, reward area "Point", draw-again
// button "Btn") and one reward "SelectMap/ItemBonus".
#include <array>
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiButton.h"
#include "meta/chest/BonusChestController.h"
#include "meta/chest/ChestPrefabs.h"
#include "meta/chest/ChestRules.h"
#include "meta/chest/ItemBonus.h"
#include "meta/chest/SystemChestController.h"
#include "services/IndexController.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kPanelSize{8.6f, 5.8f};
constexpr Vec3 kBannersAt{0, 0.5f, -0.02f};
constexpr std::array<const char*, 3> kBanners{"chestBanner1", "chestBanner2", "chestBanner3"};
constexpr Color kPageDot = Color::FromRGBA8(0xa3, 0x9e, 0x96);
constexpr Color kPageOn = Color::FromRGBA8(0xf5, 0xb7, 0x2c);

constexpr Vec2 kViewSize{8.6f, 6.6f};
constexpr Vec3 kChestAt{0, 1.15f, -0.03f};
// The rewards hang under this point, so their rows at +0.9 and -0.9 land at 0.45 and -1.35 on the
// board.
constexpr Vec3 kPointAt{0, -0.45f, -0.06f};
constexpr Vec2 kPointArea{8.2f, 3.7f};
constexpr Vec3 kBtnAt{0, -2.7f, -0.08f};

// Builds one draw button with its gem and price. The index (kDrawOne or kDrawTen) selects name,
// label and price, and also goes onto the button itself. Gem and price are children of the board,
// not of the button, so they are placed from the same x: for -1.9 the gem is at -2.25 and the
// price starts at -1.95.
GameObject* DrawButton(GameObject* board, Ref<SystemChestController> self, int index, float x) {
    const size_t i = static_cast<size_t>(index);
    UiButtonDef b;
    b.name = index == ChestRules::kDrawOne ? "btnOne" : "btnTen";
    b.parent = board;
    b.localPosition = {x, -1.95f, -0.05f};
    b.sprite = "summonbut";
    b.spriteSize = {1.35f, 1.35f};
    b.sortingOrder = 10;
    b.label = index == ChestRules::kDrawOne ? "One Time" : "Ten Times";
    b.labelSize = 0.3f;
    b.labelOutline = true;
    // Both buttons share this handler and pass on the object tapped; the Ref covers a panel that
    // is already gone.
    b.onClick = [self](GameObject& tapped) {
        if (self) self->OnclickOpen(tapped);
    };
    GameObject* button = UiButton::Create(b);
    // Carries the draw's index on the button, since the click hands over only the object.
    button->AddComponent<IndexController>(index);
    Sprite(board, {.name = std::string(b.name) + "Gem",
                   .key = "diamond",
                   .localPosition = {x - 0.35f, -1.22f, -0.04f},
                   .size = {0.6f, 0.6f},
                   .sortingOrder = 4});
    Text(board, {.name = std::string(b.name) + "Price",
                 .text = NumberText::Count(SystemChestController::price[i]),
                 .localPosition = {x - 0.05f, -1.22f, -0.04f},
                 .size = 0.3f,
                 .color = kInk,
                 .anchor = TextAnchor::MiddleLeft,
                 .outline = false,
                 .box = {1.2f, 0.4f}});
    return button;
}

// Builds the frame first, adds the controller to its root and attaches the frame, then fills the
// controller's fields with the parts it will drive.
GameObject* BuildChestPanel() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "systemChest", .title = "Chests", .size = kPanelSize});
    auto* c = f.root->AddComponent<SystemChestController>();
    c->Attach(f);
    GameObject* board = f.board;

    GameObject* banners = Child(board, "Banners", kBannersAt);
    // Pointers to the controller's three fields, in the order of kBanners, let the loop fill them
    // by index; both arrays must keep the same length.
    std::array<Ref<GameObject>*, 3> slots{&c->BGHero1, &c->BGHero2, &c->BGHero3};
    for (size_t i = 0; i < kBanners.size(); ++i) {
        // Only the first banner starts in the centre; the other two wait at kBannerIn.
        SpriteRenderer* s =
            Sprite(banners, {.name = "BGHero" + std::to_string(i + 1),
                             .key = kBanners[i],
                             .localPosition = {i == 0 ? 0.0f : SystemChestController::kBannerIn, 0, 0},
                             .sortingOrder = 3});
        *slots[i] = &s->gameObject();
    }
    // One dot for each banner, 0.2 apart.
    for (float x : {-0.2f, 0.0f, 0.2f})
        Sprite(banners, {.name = "PageDot",
                         .key = "dot",
                         .localPosition = {x, -1.22f, -0.01f},
                         .size = {0.36f, 0.36f},
                         .sortingOrder = 4,
                         .color = kPageDot});
    // The marker starts on the first dot, x = -0.2, matching the banner in the centre. It is
    // larger than the dots (0.42 against 0.36) and sorted above them, so it covers the dot
    // beneath.
    c->curPage = &Sprite(banners, {.name = "curPage",
                                   .key = "dot",
                                   .localPosition = {-0.2f, -1.22f, -0.02f},
                                   .size = {0.42f, 0.42f},
                                   .sortingOrder = 5,
                                   .color = kPageOn})
                      ->gameObject();

    Ref<SystemChestController> self(c);
    // Only the single-draw button is kept in a field.
    c->pointOneTime = DrawButton(board, self, ChestRules::kDrawOne, -1.9f);
    DrawButton(board, self, ChestRules::kDrawTen, 1.9f);
    c->pointClose = f.btnclose;
    return f.root;
}

// Builds the view without a close button: it is left through the reward area, or when a redraw is
// refused.
GameObject* BuildRewardView() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "BonusChest", .size = kViewSize, .closeButton = false});
    auto* c = f.root->AddComponent<BonusChestController>();
    c->Attach(f);
    GameObject* board = f.board;
    c->box = board;

    GameObject* chest = Child(board, "Chest", kChestAt);
    chest->transform().localScale = {ChestPrefabs::kChestScale, ChestPrefabs::kChestScale, 1};
    // The controller listens to this skeleton for the end of "attack"; that event is what starts
    // the reveal.
    auto* skeleton = chest->AddComponent<SkeletonAnimation>(ChestPrefabs::kChestSkeleton);
    skeleton->sortingOrder = 4;
    c->skeletonChest = skeleton;

    GameObject* point = Child(board, "Point", kPointAt);
    auto* area = point->AddComponent<ClickArea>();
    area->size = kPointArea;
    Ref<BonusChestController> self(c);
    // The controller turns this area off while rewards are coming out, so the tap counts only once
    // they are all shown.
    area->onClick = [self](GameObject&) {
        if (self) self->OnclickOK();
    };
    // SetPointArea finds this text by the name "Hint" directly under Point and switches it
    // together with the area. Renaming or moving it would leave it hidden, as it starts inactive.
    Text(point, {.name = "Hint",
                 .text = "Tap to continue",
                 .localPosition = {-2.4f, 2.9f, -0.01f},
                 .size = 0.22f,
                 .color = kInk,
                 .bold = false,
                 .outline = false,
                 .box = {2.4f, 0.3f}})
        ->gameObject()
        .SetActive(false);
    c->Point = point;

    GameObject* btnRoot = Child(board, "BtnRow", kBtnAt);
    UiButtonDef b;
    b.name = "Btn";
    b.parent = btnRoot;
    b.sprite = "anniu";
    b.spriteSize = {1.35f, 1.35f};
    b.sortingOrder = 10;
    // A starting text only: ShowBtn writes the label and the price for the draw just revealed.
    b.label = "One Time";
    b.labelSize = 0.3f;
    b.labelOutline = true;
    b.onClick = [self](GameObject&) {
        if (self) self->OnclickBtn();
    };
    GameObject* btn = UiButton::Create(b);
    c->Btn = btn;
    // The label is looked up by its child name. If it is not found, textMeshBtn stays empty and
    // ShowBtn skips it.
    if (Transform* label = btn->transform().Find("Label"))
        c->textMeshBtn = label->gameObject().GetComponent<TextMesh>();
    // Gem and price are children of the button, so they appear and vanish with it when the
    // controller hides Btn; order 11 puts them over the button's 10.
    Sprite(btn, {.name = "Gem",
                 .key = "diamond",
                 .localPosition = {1.45f, 0, -0.01f},
                 .size = {0.55f, 0.55f},
                 .sortingOrder = 11});
    c->textMeshPrice = Text(btn, {.name = "Price",
                                  .localPosition = {1.75f, 0, -0.01f},
                                  .size = 0.3f,
                                  .color = kInk,
                                  .anchor = TextAnchor::MiddleLeft,
                                  .outline = false,
                                  .sortingOrder = 11,
                                  .box = {1.2f, 0.4f}});
    return f.root;
}

// Builds one reward with starting sprites and an empty text; Reveal hands the actual reward to the
// ItemBonus component after creation.
GameObject* BuildReward() {
    GameObject* root = GameObject::Create("ItemBonus");
    auto* r = root->AddComponent<ItemBonus>();
    r->spriteFrame = Sprite(root, {.name = "Frame", .key = "rewardFrame1", .sortingOrder = 6});
    r->spriteBG =
        Sprite(root, {.name = "BG", .key = "coin1", .localPosition = {0, 0.02f, -0.01f}, .sortingOrder = 7});
    // The icon shares order 7 with the background sprite and starts hidden; the component gets a
    // reference to it through spriteIcon.
    SpriteRenderer* icon = Sprite(root, {.name = "Icon",
                                         .key = "SylwynHead",
                                         .localPosition = {0, 0.05f, -0.005f},
                                         .size = {0.85f, 0.85f},
                                         .sortingOrder = 7});
    icon->gameObject().SetActive(false);
    r->spriteIcon = icon;
    // The box is 1.45 wide, just under the 1.5 between columns of a ten-draw, so neighbouring
    // texts keep apart.
    r->textMesh = Text(root, {.name = "Text",
                              .localPosition = {0, -0.82f, -0.02f},
                              .size = 0.24f,
                              .sortingOrder = 8,
                              .box = {1.45f, 0.35f}});
    return root;
}

}  // namespace

namespace ChestPrefabs {

// The names are the controllers' own constants, the same ones Reveal uses to create a reward, so
// builder and user cannot drift apart.
void RegisterChestPanel() {
    Resources::Register(SystemChestController::kResource, BuildChestPanel);
    Resources::Register(BonusChestController::kResource, BuildRewardView);
    Resources::Register(BonusChestController::kReward, BuildReward);
}

}  // namespace ChestPrefabs
