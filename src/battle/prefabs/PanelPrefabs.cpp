// The four panels of the battle: "UIGamePlay/systemStart", "systemPause", "systemWin" and
// "systemLose". Each is a root holding its controller, a dimming shield that takes stray taps,
// and the body (the carved frame) that opens and closes.
#include <string>

#include "battle/SystemLoseController.h"
#include "battle/SystemPauseController.h"
#include "battle/SystemStartController.h"
#include "battle/SystemWinController.h"
#include "battle/prefabs/BattlePrefabs.h"
#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace PrefabKit;

namespace {

// The builder puts its controller on `root` and its content under `body`, so whatever is done to
// the body leaves the shield beside it untouched.
struct PanelParts {
    GameObject* root;
    GameObject* body;
};

// Makes the part shared by the four panels. The shield hangs under the root and not under the
// body, so it keeps its place and size when the body is moved or scaled. Sorting orders stack
// upwards from here: shield -1, frame 1, icons 3 and 4, texts 5 by default, buttons 10 by default.
PanelParts Frame(const std::string& name, const std::string& title) {
    GameObject* root = GameObject::Create(name);
    Shield(root);
    GameObject* body = Child(root, "Body");
    Sprite(body, {.name = "Frame", .key = "panelframe", .sortingOrder = 1});
    Text(body, {.name = "Title",
                .text = title,
                .localPosition = {0, 1.62f, 0},
                .size = 0.42f,
                .color = kGold,
                .box = {4.4f, 0.5f}});
    return {root, body};
}

// The frame is 6.4 × 4.4 units; texts keep inside its rim and clear of their neighbours.
TextMesh* InkText(GameObject* parent, const std::string& name, Vec3 at, float size, Vec2 box,
                  TextAnchor anchor = TextAnchor::MiddleCenter) {
    // No text is given, so the label starts empty until a caller or a controller writes to it
    // through the returned pointer. The outline is switched off explicitly because TextDef turns
    // it on by default.
    return Text(parent, {.name = name,
                         .localPosition = at,
                         .size = size,
                         .color = kInk,
                         .anchor = anchor,
                         .outline = false,
                         .box = box});
}

// ---- Start ------------------------------------------------------------------------------------

GameObject* BuildStart() {
    auto [root, body] = Frame("systemStart", "Totem of the Battle");
    auto* c = root->AddComponent<SystemStartController>();
    c->body = body;
    GameObject* slot = Child(body, "TotemSlot", {-1.65f, -0.05f, 0});
    // The totem starts 5 units above its slot, at y 4.95 in the body's space, well clear of a
    // frame 4.4 units high. The controller receives the renderer, and the slot at the local origin
    // marks the place inside the frame.
    c->spriteTotem =
        Sprite(slot, {.name = "Totem", .key = "TotemEnergy", .localPosition = {0, 5, 0}, .sortingOrder = 4});
    // The three texts form a column to the right of the slot. Each box is 3.3 wide and centred on
    // x 0.95, so it spans -0.7 to 2.6, inside the rim at 3.2. A wider box or a shift to the right
    // has only 0.6 units to spare.
    c->textMeshNameTotem = InkText(body, "Name", {0.95f, 0.95f, 0}, 0.34f, {3.3f, 0.45f});
    c->textMeshLevelTotem = InkText(body, "Level", {0.95f, 0.45f, 0}, 0.28f, {3.3f, 0.35f});
    c->textMeshDesTotem = InkText(body, "Description", {0.95f, -0.35f, 0}, 0.22f, {3.3f, 1.0f});
    // The button callbacks keep a copy of this Ref instead of the raw pointer and test it on each
    // tap, so a tap does nothing once the Ref is empty. The other builders follow the same
    // pattern.
    Ref<SystemStartController> self(c);
    Button(body, "btnChange", "anniu", {-1.25f, -1.45f, 0}, "Change", [self] {
        if (self) self->OnclickChange();
    });
    Button(body, "btnAttack", "summonbut", {1.25f, -1.45f, 0}, "Attack", [self] {
        if (self) self->OnclickAttack();
    });
    return root;
}

// ---- Pause ------------------------------------------------------------------------------------

GameObject* BuildPause() {
    auto [root, body] = Frame("systemPause", "Paused");
    auto* c = root->AddComponent<SystemPauseController>();
    c->body = body;
    Ref<SystemPauseController> self(c);
    GameObject* sound = Button(body, "btnSound", "soundopen", {2.35f, 1.35f, 0}, "", [self] {
        if (self) self->OnclickBtnSound();
    });
    // The button has an empty label, so its sprite alone shows the sound state. This relies on the
    // object returned by Button carrying the SpriteRenderer itself and not on a child.
    c->spriteSound = sound->GetComponent<SpriteRenderer>();
    Button(body, "btnContinue", "summonbut", {0, 0.35f, 0}, "Continue", [self] {
        if (self) self->OnclickContinue();
    });
    // The controller keeps this button as well as receiving its taps; Continue and Home are
    // reached only through their callbacks.
    c->btnReplay = Button(body, "btnReplay", "anniu", {-1.3f, -1.0f, 0}, "Replay", [self] {
        if (self) self->OnclickReplay();
    });
    Button(body, "btnHome", "anniu", {1.3f, -1.0f, 0}, "Home", [self] {
        if (self) self->OnclickHome();
    });
    return root;
}

// ---- Results ----------------------------------------------------------------------------------

struct Rewards {
    TextMesh* coin;
    TextMesh* coinBonus;
    TextMesh* diamond;
    TextMesh* diamondBonus;
};

// Lays out coins on the left and diamonds on the right at height `y`, shared by the win and lose
// panels. Texts are anchored at their left edge, so each box begins at its x: the coin amount runs
// from -1.75 to -0.9 and its bonus from -0.85 to -0.1, the diamond amount from 0.7 to 1.4 and its
// bonus from 1.45 to 2.1. That leaves 0.05 between an amount and its bonus, so widening one box
// means moving its neighbour. The returned pointers refer to children of `body`.
Rewards RewardRow(GameObject* body, float y) {
    Rewards r{};
    Sprite(body, {.name = "CoinIcon",
                  .key = "coin1",
                  .localPosition = {-2.1f, y, 0},
                  .size = {0.8f, 0.8f},
                  .sortingOrder = 3});
    r.coin = InkText(body, "Coin", {-1.75f, y, 0}, 0.32f, {0.85f, 0.4f}, TextAnchor::MiddleLeft);
    r.coinBonus = Text(body, {.name = "CoinBonus",
                              .localPosition = {-0.85f, y, 0},
                              .size = 0.24f,
                              .color = Color::FromRGBA8(0x3e, 0x7a, 0x22),
                              .anchor = TextAnchor::MiddleLeft,
                              .outline = false,
                              .box = {0.75f, 0.4f}});
    Sprite(body, {.name = "DiamondIcon",
                  .key = "diamond",
                  .localPosition = {0.35f, y, 0},
                  .size = {0.8f, 0.8f},
                  .sortingOrder = 3});
    r.diamond = InkText(body, "Diamond", {0.7f, y, 0}, 0.32f, {0.7f, 0.4f}, TextAnchor::MiddleLeft);
    r.diamondBonus = Text(body, {.name = "DiamondBonus",
                                 .localPosition = {1.45f, y, 0},
                                 .size = 0.24f,
                                 .color = Color::FromRGBA8(0x1f, 0x5c, 0x9e),
                                 .anchor = TextAnchor::MiddleLeft,
                                 .outline = false,
                                 .box = {0.65f, 0.4f}});
    return r;
}

GameObject* BuildWin() {
    auto [root, body] = Frame("systemWin", "Victory!");
    auto* c = root->AddComponent<SystemWinController>();
    c->body = body;
    constexpr Vec3 kStars[3] = {{-0.9f, 0.95f, 0}, {0, 1.1f, 0}, {0.9f, 0.95f, 0}};
    // Each star is a pair at the same spot: the empty one stays visible, and the lit one lies over
    // it with a higher sorting order and a slightly nearer z. Index 0 is the left star, 1 the
    // raised middle one and 2 the right one.
    for (int i = 0; i < 3; ++i) {
        Sprite(body, {.name = "StarEmpty" + std::to_string(i),
                      .key = "starlose",
                      .localPosition = kStars[i],
                      .size = {1.2f, 1.2f},
                      .sortingOrder = 3});
        SpriteRenderer* lit = Sprite(body, {.name = "StarLight" + std::to_string(i),
                                            .key = "starwin",
                                            .localPosition = kStars[i] + Vec3{0, 0, -0.01f},
                                            .size = {1.2f, 1.2f},
                                            .sortingOrder = 4});
        // Zero scale hides the lit star while leaving its object active; it shows once its scale
        // is raised.
        lit->transform().localScale = {0, 0, 0};
        c->StarsLight[static_cast<size_t>(i)] = &lit->gameObject();
    }
    const Rewards r = RewardRow(body, 0.2f);
    c->textMeshCoin = r.coin;
    c->textMeshCoinBonus = r.coinBonus;
    c->textMeshDiamond = r.diamond;
    c->textMeshDiamondBonus = r.diamondBonus;
    // An empty object with no component: only its position matters, between the reward row at y
    // 0.2 and the buttons at y -1.6.
    c->pointItem = Child(body, "pointItem", {0, -0.65f, -0.02f});
    Ref<SystemWinController> self(c);
    // Beside the stars: the reward row below fills the page's width.
    c->btnWatchDouble = Button(body, "btnWatchDouble", "summonbut", {2.2f, 1.0f, 0}, "Gold x2", [self] {
        if (self) self->OnClickDoubleGold();
    });
    // Scaling the button's own object shrinks everything under it in the same proportion.
    c->btnWatchDouble->transform().localScale = {0.8f, 0.8f, 1};
    Button(body, "btnHome", "anniu", {-2.0f, -1.6f, 0}, "Home", [self] {
        if (self) self->OnclickHome();
    });
    c->btnReplay = Button(body, "btnReplay", "anniu", {0, -1.6f, 0}, "Replay", [self] {
        if (self) self->OnclickReplay();
    });
    c->btnNext = Button(body, "btnNext", "summonbut", {2.0f, -1.6f, 0}, "Next", [self] {
        if (self) self->OnclickNext();
    });
    return root;
}

GameObject* BuildLose() {
    auto [root, body] = Frame("systemLose", "Defeat");
    auto* c = root->AddComponent<SystemLoseController>();
    c->body = body;
    // InkText takes no text, so the hint is written through the returned pointer. The controller
    // gets no reference to it, which makes this the fixed wording of the panel.
    InkText(body, "Hint", {0, 0.95f, 0}, 0.26f, {5.4f, 0.8f})->text =
        "The castle has fallen. Upgrade it and try again!";
    const Rewards r = RewardRow(body, 0.2f);
    c->textMeshCoin = r.coin;
    c->textMeshCoinBonus = r.coinBonus;
    c->textMeshDiamond = r.diamond;
    c->textMeshDiamondBonus = r.diamondBonus;
    c->pointItem = Child(body, "pointItem", {0, -0.65f, -0.02f});
    Ref<SystemLoseController> self(c);
    Button(body, "btnHome", "anniu", {1.3f, -1.6f, 0}, "Home", [self] {
        if (self) self->OnclickHome();
    });
    // Replay carries the "summonbut" sprite here and sits on the left, whereas on the win panel
    // that sprite belongs to Next and Replay uses "anniu".
    c->btnReplay = Button(body, "btnReplay", "summonbut", {-1.3f, -1.6f, 0}, "Replay", [self] {
        if (self) self->OnclickReplay();
    });
    return root;
}

}  // namespace

namespace BattlePrefabs {

// Hands over the builder functions, not finished panels, so this must run before any of these keys
// is requested. Each root is named after the part of its key behind the slash; keep the two in
// step when renaming.
void RegisterPanels() {
    Resources::Register("UIGamePlay/systemStart", BuildStart);
    Resources::Register("UIGamePlay/systemPause", BuildPause);
    Resources::Register("UIGamePlay/systemWin", BuildWin);
    Resources::Register("UIGamePlay/systemLose", BuildLose);
}

}  // namespace BattlePrefabs
