// The totem panel "SelectMap/2": the six totems in a row ("Totem0".."Totem5"), each with its
// level; below, the chosen totem's bonus, the price of its next level and "btnUpgrade".
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/totem/SystemTotemController.h"
#include "meta/totem/TotemPrefabs.h"
#include "services/IndexController.h"
#include "state/GameManager.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kBoardSize{9.6f, 5.6f};
constexpr float kTotemScale = 0.6f;  // 140 x 180 px at 0.84 x 1.08 units
// Six columns start here and step by 1.4, so the last is at -3.5 + 5 x 1.4 = 3.5 and the row is
// centred on the 9.6 wide board. Changing the step or the number of totems means moving this start
// too.
constexpr float kFirstX = -3.5f;
constexpr float kStepX = 1.4f;
constexpr float kTotemY = 0.85f;

// Builds the whole panel and stores each part the controller works with in its references. The
// level, description and price texts get no string here, so filling them is left to the
// controller.
GameObject* BuildTotemPanel() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "systemTotem", .title = "Totems", .size = kBoardSize});
    auto* c = f.root->AddComponent<SystemTotemController>();
    c->Attach(f);
    GameObject* board = f.board;
    // The click handlers outlive this function, so they hold a reference and test it before each
    // call; a tap after the controller is gone then does nothing.
    Ref<SystemTotemController> self(c);

    // kCount also sizes posTotem and textMeshLevelTotem, so t stays inside both arrays.
    for (int t = 0; t < TotemRules::kCount; ++t) {
        const Vec3 at{kFirstX + kStepX * static_cast<float>(t), kTotemY, -0.02f};
        // The plinth lies 0.005 deeper than its totem and sorts at 2 against the totem's 3, which
        // keeps it behind.
        Sprite(board, {.name = "Plinth",
                       .key = "talentSlot",
                       .localPosition = at + Vec3{0, 0, 0.005f},
                       .size = {1.0f, 1.05f},
                       .sortingOrder = 2});
        GameObject* totem = Child(board, "Totem" + std::to_string(t), at);
        auto* sprite = totem->AddComponent<SpriteRenderer>(GameManager::nameSpriteTotem[t]);
        sprite->size = {kTotemScale, kTotemScale};
        sprite->sortingOrder = 3;
        // One handler serves all six buttons and receives only the tapped object, so the index has
        // to travel on the object itself.
        totem->AddComponent<IndexController>(t);
        auto* box = totem->AddComponent<ClickArea>();
        // With the scale of 0.6 this is 0.94 wide and 1.08 high: 0.1 wider than the picture, yet
        // narrower than the 1.4 step, so neighbouring areas do not overlap.
        box->size = {1.4f * kTotemScale + 0.1f, 1.8f * kTotemScale};
        box->onClick = [self](GameObject& tapped) {
            if (self) self->OnclickTotem(tapped);
        };
        c->posTotem[t] = totem;
        // The label hangs on the board rather than on the totem, at y = 0.85 - 0.78 = 0.07.
        c->textMeshLevelTotem[t] = Text(board, {.name = "Level" + std::to_string(t),
                                                .localPosition = at + Vec3{0, -0.78f, 0},
                                                .size = 0.24f,
                                                .color = kInk,
                                                .outline = false});
    }
    // Starts on the first totem's place, in agreement with the controller's initial idTt of 0.
    GameObject* selected = Child(board, "Selected", {kFirstX, kTotemY, -0.02f});
    auto* frame = selected->AddComponent<SpriteRenderer>("totemSelected");
    frame->size = {kTotemScale, kTotemScale};
    frame->sortingOrder = 6;
    c->Selected = selected;

    c->textMeshDesTotem = Text(board, {.name = "Description",
                                       .localPosition = {0, -0.5f, -0.02f},
                                       .size = 0.26f,
                                       .color = kInk,
                                       .outline = false});
    c->iconPrice = &Sprite(board, {.name = "DiamondIcon",
                   .key = "diamond",
                   .localPosition = {-1.3f, -1.55f, -0.02f},
                   .size = {0.75f, 0.75f},
                   .sortingOrder = 3})->gameObject();
    // Anchored on its left edge, so a longer text grows away from the diamond and towards the
    // button.
    c->textMeshPrice = Text(board, {.name = "Price",
                                    .localPosition = {-0.95f, -1.55f, -0.02f},
                                    .size = 0.3f,
                                    .color = kInk,
                                    .anchor = TextAnchor::MiddleLeft,
                                    .outline = false});
    c->btnUpgrade = Button(board, "btnUpgrade", SystemTotemController::kSpriteUpgrade, {1.4f, -1.55f, -0.03f}, "Upgrade", [self] {
        if (self) self->OnclickUpgradeTotem();
    });
    return f.root;
}

}  // namespace

namespace TotemPrefabs {

void Register() {
    Resources::Register("SelectMap/2", BuildTotemPanel);
}

}  // namespace TotemPrefabs
