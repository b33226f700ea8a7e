// The castle panel "SelectMap/3": the castle on the left with its level, its three figures on
// the right with the next level's gains, the price and the upgrade button "btnUpgrade".
#include <array>
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/castle/CastlePrefabs.h"
#include "meta/castle/SystemCastleController.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kBoardSize{8.4f, 5.2f};
// The castle sprite and the effect's anchor both start from this point, so the burst of light
// follows if the castle is moved.
constexpr Vec3 kCastleAt{-2.5f, -0.15f, -0.02f};
constexpr float kRowX = -0.55f;
// One height per entry of kFigures, matched by index; a fourth figure needs a height here and a
// text slot in the controller.
constexpr std::array<float, 3> kRowY{1.15f, 0.4f, -0.35f};
constexpr Color kGain = Color::FromRGBA8(0x3e, 0x7a, 0x22);

struct Figure {
    const char* icon;
    const char* label;
};
// The order must match the arrays filled in CastleRules::Texts (attack, defence, hit points),
// because values and gains are paired with these labels by index alone.
constexpr std::array<Figure, 3> kFigures{{
    {"castleIconAtk", "Attack"},
    {"castleIconDef", "Defense"},
    {"castleIconHp", "HP"},
}};

// Builds the panel's objects and stores those that change later in the controller. The level,
// value, gain and price texts are created without content; SetCastle fills them when the panel
// starts.
GameObject* BuildCastlePanel() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "systemCastle", .title = "Castle", .size = kBoardSize});
    auto* c = f.root->AddComponent<SystemCastleController>();
    c->Attach(f);
    GameObject* board = f.board;

    Sprite(board, {.name = "Castle",
                   .key = "castle",
                   .localPosition = kCastleAt,
                   .size = {0.55f, 0.55f},
                   .sortingOrder = 3});
    // An empty marker 0.2 above the castle's centre. The controller reads its world position when
    // it spawns the upgrade effect.
    c->PosEff = Child(board, "PosEff", kCastleAt + Vec3{0, 0.2f, 0});
    Sprite(board, {.name = "LevelPlate",
                   .key = "talentLevelBox",
                   .localPosition = {-2.5f, -1.85f, -0.03f},
                   .size = {2.2f, 1.5f},
                   .sortingOrder = 4});
    c->textMeshLevelCastle = Text(
        board, {.name = "Level", .localPosition = {-2.5f, -1.85f, -0.04f}, .size = 0.3f, .color = kGold});

    // Arrows, gains and the coin hang under this one object, so a single SetActive hides them all
    // at the top level. Anything else that should vanish there belongs under it as well.
    GameObject* next = Child(board, "Next");
    c->Next = next;
    // Each row runs from left to right with fixed offsets from kRowX: icon at -0.55, label at
    // -0.15, value at 1.2, arrow at 2.5 and gain at 2.8.
    for (size_t i = 0; i < kFigures.size(); ++i) {
        const float y = kRowY[i];
        Sprite(board, {.name = std::string("Icon") + kFigures[i].label,
                       .key = kFigures[i].icon,
                       .localPosition = {kRowX, y, -0.02f},
                       .size = {0.75f, 0.75f},
                       .sortingOrder = 3});
        InkLabel(board, std::string("Label") + kFigures[i].label, {kRowX + 0.4f, y, -0.02f}, 0.26f)->text =
            kFigures[i].label;
        c->textMeshInfoCastle[i] =
            InkLabel(board, std::string("Value") + kFigures[i].label, {kRowX + 1.75f, y, -0.02f}, 0.28f);
        Sprite(next, {.name = "Arrow",
                      .key = "iconArrowRight",
                      .localPosition = {kRowX + 3.05f, y, -0.02f},
                      .size = {0.35f, 0.35f},
                      .sortingOrder = 3});
        c->textMeshIncrease[i] = InkLabel(next, std::string("Increase") + kFigures[i].label,
                                          {kRowX + 3.35f, y, -0.02f}, 0.26f, TextAnchor::MiddleLeft, kGain);
    }

    Sprite(next, {.name = "CoinIcon",
                  .key = "coin1",
                  .localPosition = {0.35f, -1.2f, -0.02f},
                  .size = {0.6f, 0.6f},
                  .sortingOrder = 3});
    // A child of the board and not of Next, so hiding Next leaves it alone; SetCastle passes it to
    // ButtonLook separately.
    c->textMeshPrice = InkLabel(board, "Price", {0.65f, -1.2f, -0.02f}, 0.3f);

    // The callback tests this Ref before the call, so a late tap can't reach a controller that no
    // longer exists.
    Ref<SystemCastleController> self(c);
    c->btnUpgrade = Button(board, "btnUpgrade", SystemCastleController::kSpriteUpgrade, {1.55f, -1.95f, -0.03f}, "Upgrade", [self] {
        if (self) self->OnclickUpgrade();
    });
    return f.root;
}

}  // namespace

namespace CastlePrefabs {

void RegisterCastlePanel() {
    Resources::Register("SelectMap/3", BuildCastlePanel);
}

}  // namespace CastlePrefabs
