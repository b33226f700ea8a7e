// The hero equipment screen "SelectMap/InfoEquipItem": the hero's figure with its name, level and
// stars between the six slot holders "Slot0".."Slot5" (their icons "SlotItem0".."SlotItem5"), and
// the item information card "Info" with "btnTakeOff" and "btnUpgrade".
#include <array>
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "heroes/HeroContent.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/InfoEquipItemController.h"
#include "services/IndexController.h"

using namespace PrefabKit;

namespace {

// Width and height of the frame's board. The positions below are local to that board, except those
// inside Figure, the slot holders and Info, which count from their own parent.
constexpr Vec2 kBoardSize{11.2f, 6.6f};
constexpr float kHolder = 1.25f;
// Slot 0 (the special item) top left, slots 1..5 round the figure.
constexpr std::array<Vec3, HeroesBag::kSlotCount> kSlotAt{{
    {-4.4f, 1.55f, -0.02f},
    {-4.4f, 0.15f, -0.02f},
    {-4.4f, -1.25f, -0.02f},
    {-0.75f, 1.55f, -0.02f},
    {-0.75f, 0.15f, -0.02f},
    {-0.75f, -1.25f, -0.02f},
}};
// The x is about midway between the two slot columns, (-4.4 - 0.75) / 2 = -2.575. The name and
// level texts repeat -2.58 and the star row is centred on it, so all of them have to move with the
// figure.
constexpr Vec3 kFigureAt{-2.58f, -1.95f, -0.02f};
constexpr float kFigureScale = 1.25f;
constexpr Vec3 kInfoAt{2.9f, -0.25f, -0.03f};
constexpr Vec2 kInfoSize{4.4f, 5.0f};

// Creates the nodes and stores them in the controller without any hero's data; SetInfoHeroes
// writes the name, level, stars and skeleton once idHr is known.
void BuildHero(GameObject* board, InfoEquipItemController* c) {
    c->textMeshName = Text(
        board,
        {.name = "HeroName", .localPosition = {-2.58f, 2.15f, -0.02f}, .size = 0.32f, .box = {2.2f, 0.45f}});
    c->textMeshLevel = Text(board, {.name = "HeroLevel",
                                    .localPosition = {-2.58f, 1.75f, -0.02f},
                                    .size = 0.22f,
                                    .color = kInk,
                                    .outline = false,
                                    .box = {2.2f, 0.3f}});
    // Stars start unlit, 0.26 apart: star 0 stands at -3.1, star 2 at -2.58 under the name and
    // star 4 at -2.06. The loop count must not exceed the size of c->stars.
    for (int i = 0; i < 5; ++i)
        c->stars[i] = Sprite(board, {.name = "HeroStar" + std::to_string(i),
                                     .key = HeroContent::kStarOff,
                                     .localPosition = {-3.1f + 0.26f * static_cast<float>(i), 1.4f, -0.02f},
                                     .size = {0.75f, 0.75f},
                                     .sortingOrder = 5});
    // The scale sits on this parent, so the ledge and the skeleton grow together and the feet stay
    // on the ledge. The ledge is drawn first, with order 3 against the skeleton's 4.
    GameObject* figure = Child(board, "Figure", kFigureAt);
    figure->transform().localScale = {kFigureScale, kFigureScale, 1};
    Sprite(figure,
           {.name = "Ledge", .key = "HeroLedge", .localPosition = {0, 0.02f, 0.05f}, .sortingOrder = 3});
    auto* skeleton = Child(figure, "Skeleton")->AddComponent<SkeletonAnimation>();
    skeleton->sortingOrder = 4;
    c->skeletonHeroes = skeleton;
}

// Gives each holder its slot number in an IndexController, which OnclickBoxItem reads back from
// the tapped object; one handler can so serve all slots. The number must equal the holder's place
// in BG_Item.
void BuildSlots(GameObject* board, InfoEquipItemController* c) {
    Ref<InfoEquipItemController> self(c);
    for (int k = 0; k < HeroesBag::kSlotCount; ++k) {
        GameObject* holder = Child(board, "Slot" + std::to_string(k), kSlotAt[k]);
        holder->AddComponent<IndexController>(k);
        auto* area = holder->AddComponent<ClickArea>();
        area->size = {kHolder, kHolder};
        area->onClick = [self](GameObject& tapped) {
            if (self) self->OnclickBoxItem(tapped);
        };
        Sprite(holder, {.name = "Socket",
                        .key = k == 0 ? "equipSlotSpecial" : "equipSlot",
                        .size = {kHolder, kHolder},
                        .sortingOrder = 5});
        c->BG_Item[k] = holder;
    }
    // One marker serves all slots. It hangs from the board, not from a holder, because
    // ShowInfoItem moves it to the chosen one, and order 16 draws it over the sockets at 5.
    GameObject* selected = &Sprite(board, {.name = "Selected",
                                           .key = "equipSelected",
                                           .localPosition = {0, 0, -0.06f},
                                           .size = {1.15f, 1.15f},
                                           .sortingOrder = 16})
                                ->gameObject();
    c->Selected = selected;
}

void BuildInfo(GameObject* board, InfoEquipItemController* c) {
    GameObject* info = Child(board, "Info", kInfoAt);
    // The division gives {1, 1} at the present kInfoSize; a width of 5.5 would give 1.25. The
    // buttons below have fixed positions and do not follow a change of the size.
    Sprite(info, {.name = "Card",
                  .key = "equipInfo",
                  .size = {kInfoSize.x / 4.4f, kInfoSize.y / 5.0f},
                  .sortingOrder = 6});
    c->infoBox = ItemInfoBox::Build(info, kInfoSize);
    Ref<InfoEquipItemController> self(c);
    Button(info, "btnTakeOff", "yilingbut", {-1.05f, -1.95f, -0.02f}, "Take off", [self] {
        if (self) self->OnclickTakeOff();
    });
    Button(info, "btnUpgrade", "summonbut", {1.05f, -1.95f, -0.02f}, "Upgrade", [self] {
        if (self) self->OnclickUpgrade();
    });
    // HideInfo switches this node off together with the card, the texts and both buttons. The hint
    // therefore hangs from the board: under Info it would disappear along with them.
    c->Info = info;
    // In the card's place while no item is shown.
    c->Hint = &Text(board, {.name = "Hint",
                           .text = InfoEquipItemController::kHint,
                           .localPosition = kInfoAt,
                           .size = 0.28f,
                           .color = kInk,
                           .outline = false,
                           .box = {kInfoSize.x - 0.6f, 2.0f}})
                  ->gameObject();
}

// The frame comes first, since its root carries the controller and its board takes the parts. The
// three builders fill the controller's references that Start uses, and an unset Ref is skipped
// there without a message.
GameObject* BuildHeroScreen() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "InfoEquipItem", .title = "Equipment", .size = kBoardSize});
    auto* c = f.root->AddComponent<InfoEquipItemController>();
    c->Attach(f);
    BuildHero(f.board, c);
    BuildSlots(f.board, c);
    BuildInfo(f.board, c);
    return f.root;
}

}  // namespace

namespace EquipmentPrefabs {
// Has to run before the path is first instantiated.
void RegisterHeroScreen() {
    Resources::Register("SelectMap/InfoEquipItem", BuildHeroScreen);
}
}  // namespace EquipmentPrefabs
