/*
 * Builds the map's two instantiable objects, the bobbing stage marker and the Dragon island panel,
 * out of PrefabKit parts. Register files the builders under resource names, so a request such as
 * SelectMapController's LoadResourceSelectMap("Dragon") reaches them by name. The panel builder
 * makes the frame first, attaches it to the controller it adds, and then stores the text and
 * button references in that controller.
 */
#include "meta/map/MapPrefabs.h"

#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "meta/map/MapArt.h"
#include "meta/map/SelectStageDragon.h"

using namespace PrefabKit;

namespace {

GameObject* BuildIconBattle() {
    GameObject* root = GameObject::Create("IconBattle");
    // The z of -0.05 is repeated in the tween's target, so the endless bob moves y between 0 and
    // 0.12 and leaves the depth alone.
    SpriteRenderer* s = Sprite(root, {.name = "Marker",
                                      .key = MapScene::kIconBattleSprite,
                                      .localPosition = {0, 0, -0.05f},
                                      .sortingOrder = 14});
    // A gentle bob draws the eye to the next stage.
    Tweens::MoveLocal(s->transform(), {0, 0.12f, -0.05f}, 0.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    return root;
}

GameObject* BuildDragon() {
    auto f = MetaPanel::BuildFrame({.name = "Dragon", .title = "Dragon Island"});
    auto* c = f.root->AddComponent<SelectStageDragon>();
    c->Attach(f);
    // The button callbacks run long after this function returns, so they capture this Ref and test
    // it; a press once the controller is gone then does nothing.
    Ref<SelectStageDragon> self(c);
    Sprite(f.board, {.name = "Island",
                     .key = MapScene::kDragonSprite,
                     .localPosition = {-1.6f, 0.1f, -0.02f},
                     .size = {1.8f, 1.8f},
                     .sortingOrder = 3});
    c->textMeshLevel = Text(f.board, {.name = "Level",
                                      .localPosition = {1.1f, 0.75f, -0.02f},
                                      .size = 0.4f,
                                      .color = kInk,
                                      .outline = false});
    Text(f.board, {.name = "Hint",
                   .text = "100 stages of dragons.",
                   .localPosition = {1.1f, 0.2f, -0.02f},
                   .size = 0.22f,
                   .color = kInk,
                   .bold = false,
                   .outline = false});
    c->btnUpgrade = Button(f.board, "btnUpgrade", "anniu", {1.1f, -0.55f, -0.03f}, "Start", [self] {
        if (self) self->OnclickStart();
    });
    GameObject* reset = Button(f.board, "btnReset", "summonbut", {-1.2f, -1.45f, -0.03f}, "Reset", [self] {
        if (self) self->OnClickResetDragon();
    });
    Sprite(f.board, {.name = "CostIcon",
                     .key = "diamond",
                     .localPosition = {0.35f, -1.45f, -0.03f},
                     .size = {0.45f, 0.45f},
                     .sortingOrder = 6});
    // The left anchor lets a longer price grow away from the diamond: the icon ends at x 0.35 +
    // 0.225 = 0.575 and the text starts at 0.65.
    c->txtCostReset = Text(f.board, {.name = "CostReset",
                                     .localPosition = {0.65f, -1.45f, -0.03f},
                                     .size = 0.3f,
                                     .color = kInk,
                                     .anchor = TextAnchor::MiddleLeft,
                                     .outline = false});
    (void)reset;
    return f.root;
}

}  // namespace

namespace MapPrefabs {
void Register() {
    Resources::Register("SelectMap/IconBattle", BuildIconBattle);
    Resources::Register("SelectMap/Dragon", BuildDragon);
}
}  // namespace MapPrefabs
