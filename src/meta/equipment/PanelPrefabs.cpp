// The equipment panel "SelectMap/4": eleven hero rows "HeroRow0".."HeroRow10" in two columns, each
// the hero's head, name and level, then its special slot and five slots.
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/HeroesItemController.h"
#include "meta/equipment/SystemItemController.h"
#include "services/IndexController.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kBoardSize{12.0f, 7.0f};
constexpr int kRowsPerColumn = 6;
// A 5.7 wide row centred here spans 0.1 to 5.8, which leaves a gap of 0.2 between the columns and
// stays inside the board's half width of 6.
constexpr float kColumnX = 2.95f;
constexpr float kFirstRowY = 2.0f;
// Must stay above the row height of 0.88, or the click areas of neighbouring rows overlap. The
// sixth row lies at 2.0 - 4.75 = -2.75.
constexpr float kRowStep = 0.95f;
constexpr Vec2 kRowSize{5.7f, 0.88f};
// Inside a row, from its centre.
constexpr float kHeadX = -2.45f;
constexpr float kTextX = -1.95f;
constexpr float kSpecialX = -0.5f;
constexpr float kFirstSlotX = 0.2f;
constexpr float kSlotStep = 0.58f;
constexpr float kSlotScale = 0.8f;

// Builds the row of hero h and stores its parts in the row's controller, so that they can be
// updated later without a search by name. The layout has room for indices 0 to 11; an index of 12
// would land on row 6.
void BuildRow(GameObject* board, SystemItemController* panel, int h) {
    const float x = h < kRowsPerColumn ? -kColumnX : kColumnX;
    // Row 7 goes to the right column, and 7 % 6 = 1 puts it at y 2.0 - 0.95 = 1.05.
    const float y = kFirstRowY - kRowStep * static_cast<float>(h % kRowsPerColumn);
    GameObject* row = Child(board, "HeroRow" + std::to_string(h), {x, y, -0.01f});
    auto* c = row->AddComponent<HeroesItemController>();
    c->idHr = h;
    // Sits on the same object as the click area, so the row that is tapped carries its hero
    // number.
    row->AddComponent<IndexController>(h);
    auto* area = row->AddComponent<ClickArea>();
    area->size = kRowSize;
    // The handler outlives this function, so it holds its own reference to the panel and checks it
    // at each tap.
    Ref<SystemItemController> self(panel);
    area->onClick = [self](GameObject& tapped) {
        if (self) self->OnclickHeroes(tapped);
    };
    // Both factors are 1 at the present row size. A change to kRowSize stretches the strip
    // together with the click area.
    Sprite(row, {.name = "Strip",
                 .key = "equipRow",
                 .size = {kRowSize.x / 5.7f, kRowSize.y / 0.88f},
                 .sortingOrder = 2});
    c->spriteFrame = Sprite(row, {.name = "Frame",
                                  .key = "Herosbg1",
                                  .localPosition = {kHeadX, 0, -0.002f},
                                  .size = {0.68f, 0.68f},
                                  .sortingOrder = 3});
    // Every row starts with the same head and frame; the kept references allow them to be replaced
    // for the row's hero.
    c->spriteHr = Sprite(row, {.name = "Head",
                               .key = "SylwynHead",
                               .localPosition = {kHeadX, 0, -0.003f},
                               .size = {0.78f, 0.78f},
                               .sortingOrder = 4});
    c->textMeshNameHero = Text(row, {.name = "Name",
                                     .localPosition = {kTextX, 0.17f, -0.002f},
                                     .size = 0.21f,
                                     .color = kInk,
                                     .anchor = TextAnchor::MiddleLeft,
                                     .outline = false,
                                     .box = {1.1f, 0.3f}});
    Text(row, {.name = "LevelLabel",
               .text = "Lv",
               .localPosition = {kTextX, -0.18f, -0.002f},
               .size = 0.18f,
               .color = kInk,
               .anchor = TextAnchor::MiddleLeft,
               .outline = false});
    c->textMeshLevel = Text(row, {.name = "Level",
                                  .localPosition = {kTextX + 0.3f, -0.18f, -0.002f},
                                  .size = 0.2f,
                                  .color = kInk,
                                  .anchor = TextAnchor::MiddleLeft,
                                  .outline = false,
                                  .box = {0.8f, 0.25f}});
    // Starts hidden and is reached later through the controller's battle reference. Its sorting
    // order of 7 puts it above the head and the sockets.
    GameObject* mark = &Sprite(row, {.name = "Battle",
                                     .key = "iconTick",
                                     .localPosition = {kHeadX + 0.28f, 0.26f, -0.006f},
                                     .size = {0.35f, 0.35f},
                                     .sortingOrder = 7})
                            ->gameObject();
    mark->SetActive(false);
    c->battle = mark;
    GameObject* lock = &Sprite(row, {.name = "Locked",
                                     .key = "iconLock",
                                     .localPosition = {1.15f, 0, -0.004f},
                                     .size = {0.5f, 0.5f},
                                     .sortingOrder = 5})
                            ->gameObject();
    lock->SetActive(false);
    c->lockMark = lock;
    for (int k = 0; k < HeroesBag::kSlotCount; ++k) {
        // Slot 0 stands apart at -0.5. The others start at 0.2, so slot 5 lies at 0.2 + 4 * 0.58 =
        // 2.52.
        const float sx = k == 0 ? kSpecialX : kFirstSlotX + kSlotStep * static_cast<float>(k - 1);
        GameObject* holder = Child(row, "RowSlot" + std::to_string(k), {sx, 0, -0.004f});
        // Scaling the holder shrinks whatever is placed under it, the socket as well as an item
        // icon.
        holder->transform().localScale = {kSlotScale, kSlotScale, 1};
        // The holder's scale applies on top: the special socket ends at a factor of 0.8, the
        // others at 0.72 * 0.8 = 0.576.
        const float socket = k == 0 ? 1.0f : 0.72f;
        Sprite(holder, {.name = "Socket",
                        .key = k == 0 ? "equipSlotSpecial" : "equipSlot",
                        .size = {socket, socket},
                        .sortingOrder = 5});
        c->BG_Item[k] = holder;
    }
    panel->HeroesItemCon[h] = c;
}

// The frame comes first because the rows hang under its board, and the controller must exist
// before BuildRow can enter each row in HeroesItemCon.
GameObject* BuildPanel() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "systemItem", .title = "Equipment", .size = kBoardSize});
    auto* c = f.root->AddComponent<SystemItemController>();
    c->Attach(f);
    for (int h = 0; h < GameManager::kHeroCount; ++h) BuildRow(f.board, c, h);
    return f.root;
}

}  // namespace

namespace EquipmentPrefabs {
void RegisterPanel() {
    Resources::Register("SelectMap/4", BuildPanel);
}
}  // namespace EquipmentPrefabs
