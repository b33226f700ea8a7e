// The talent panel "SelectMap/1": the four branches as rows of four icons ("Talent0".."Talent15")
// joined by grooves, each with its level badge; on the right the chosen talent's large icon,
// name, description, the star counter and the buttons "btnUpgrade" and "btnReset".
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/talent/SystemTalentController.h"
#include "meta/talent/TalentPrefabs.h"
#include "services/IndexController.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kBoardSize{10.4f, 6.0f};
constexpr float kIconScale = 0.75f;  // the 120 px icons at 0.9 units
constexpr float kIconUnits = 1.2f * kIconScale;
// The icon columns stand at x = -4.2, -3.05, -1.9 and -0.75, the rows at y = 1.55, 0.35, -0.85 and
// -2.05.
constexpr float kFirstX = -4.2f;
constexpr float kStepX = 1.15f;
constexpr float kFirstY = 1.55f;
constexpr float kStepY = 1.2f;
// Centre of the detail side; its parts are placed relative to it. On a board centred on 0 it is
// midway between the last icons' right edge (-0.75 + 0.45 = -0.3) and the board's edge at 5.2.
constexpr float kDetailX = 2.45f;
constexpr Color kGroove = Color::FromRGBA8(0x8a, 0x6a, 0x3a);

// Talent 6 is branch 1, position 2, which gives x = -4.2 + 2 x 1.15 = -1.9 and y = 1.55 - 1.2 =
// 0.35.
Vec3 IconAt(int i) {
    const int branch = i / TalentRules::kBranchSize;
    const int position = i % TalentRules::kBranchSize;
    return {kFirstX + kStepX * static_cast<float>(position), kFirstY - kStepY * static_cast<float>(branch),
            -0.02f};
}

// Builds one talent from back to front: groove at order 1, slot at 2, icon at 3, badge at 5. The
// selection frame at 6 goes over them all.
void BuildTalent(GameObject* board, SystemTalentController* c, int i) {
    const Vec3 at = IconAt(i);
    Sprite(board, {.name = "Slot",
                   .key = "talentSlot",
                   .localPosition = at + Vec3{0, 0, 0.005f},
                   .size = {0.82f, 0.82f},
                   .sortingOrder = 2});
    // The groove is centred half a step to the left, between this icon and the one it depends on.
    // A branch root depends on none and gets no groove.
    if (i % TalentRules::kBranchSize != 0)
        Sprite(board, {.name = "Groove",
                       .key = "white",
                       .localPosition = at + Vec3{-kStepX / 2, 0, 0.008f},
                       .size = {2.0f, 1.0f},
                       .sortingOrder = 1,
                       .color = kGroove});

    GameObject* icon = Child(board, "Talent" + std::to_string(i), at);
    auto* sprite = icon->AddComponent<SpriteRenderer>(TalentRules::nameicon[i]);
    sprite->size = {kIconScale, kIconScale};
    sprite->sortingOrder = 3;
    // Index, sprite and click area must sit on the same object: OnclickTalent reads the index from
    // the tapped object, and SetIcon looks up the other two on the stored icon.
    icon->AddComponent<IndexController>(i);
    auto* box = icon->AddComponent<ClickArea>();
    // The sprite's size is a scale and the click area's is in units, so 0.75 there and 0.9 here
    // cover the same square. Both follow from kIconScale.
    box->size = {kIconUnits, kIconUnits};
    Ref<SystemTalentController> self(c);
    box->onClick = [self](GameObject& tapped) {
        if (self) self->OnclickTalent(tapped);
    };
    c->posIconSkillTree[i] = icon;

    // The level text is a child of the badge and the badge a child of the icon, so SetIcon can
    // switch the badge without touching the icon. The text is left empty until SetIcon writes the
    // level.
    GameObject* badge = Child(icon, "Level", {0.3f, -0.38f, -0.01f});
    badge->AddComponent<SpriteRenderer>("talentLevelBox")->sortingOrder = 5;
    c->boxPrice[i] = badge;
    c->textMeshlevelTalent[i] =
        Text(badge, {.name = "Text", .localPosition = {0, 0, -0.005f}, .size = 0.2f, .color = kGold});
}

GameObject* BuildTalentPanel() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "systemTalent", .title = "Talents", .size = kBoardSize});
    auto* c = f.root->AddComponent<SystemTalentController>();
    c->Attach(f);
    GameObject* board = f.board;

    for (int i = 0; i < TalentRules::kCount; ++i) BuildTalent(board, c, i);
    // Starts on the board at talent 0; SetAfterClick later moves it under the chosen icon. Its
    // size equals the icons', so it fits any of them at local scale 1.
    GameObject* selected = Child(board, "Selected", IconAt(0));
    auto* frame = selected->AddComponent<SpriteRenderer>("talentSelected");
    frame->size = {kIconScale, kIconScale};
    frame->sortingOrder = 6;
    c->selected = selected;

    Sprite(board, {.name = "DetailSlot",
                   .key = "talentSlot",
                   .localPosition = {kDetailX - 1.3f, 1.35f, -0.015f},
                   .size = {1.0f, 1.0f},
                   .sortingOrder = 2});
    // Talent 0 is also the choice that Start makes. Name, stars and description are created
    // without text and filled by the controller's setters.
    c->spriteIcon = Sprite(board, {.name = "Icon",
                                   .key = TalentRules::nameicon[0],
                                   .localPosition = {kDetailX - 1.3f, 1.35f, -0.02f},
                                   .size = {0.95f, 0.95f},
                                   .sortingOrder = 3});
    c->textMeshNameSkill = Text(board, {.name = "Name",
                                        .localPosition = {kDetailX - 0.55f, 1.65f, -0.02f},
                                        .size = 0.34f,
                                        .color = kInk,
                                        .anchor = TextAnchor::MiddleLeft,
                                        .outline = false});
    Sprite(board, {.name = "StarIcon",
                   .key = "starwin",
                   .localPosition = {kDetailX - 0.35f, 1.05f, -0.02f},
                   .size = {0.6f, 0.6f},
                   .sortingOrder = 3});
    c->textMeshStars = Text(board, {.name = "Stars",
                                    .localPosition = {kDetailX - 0.05f, 1.05f, -0.02f},
                                    .size = 0.3f,
                                    .color = kInk,
                                    .anchor = TextAnchor::MiddleLeft,
                                    .outline = false});
    c->textmeshDes = Text(board, {.name = "Description",
                                  .localPosition = {kDetailX, 0.05f, -0.02f},
                                  .size = 0.24f,
                                  .color = kInk,
                                  .outline = false});

    Ref<SystemTalentController> self(c);
    // "UPGRADE 2" is the price at level 0 (0 + 2), the same text UpgradeText gives for an
    // unlearned talent.
    GameObject* upgrade =
        Button(board, "btnUpgrade", SystemTalentController::kSpriteUpgrade, {kDetailX - 1.0f, -1.6f, -0.03f},
               "UPGRADE 2", [self] {
                   if (self) self->OnclickUpgrade();
               });
    c->btnUpgrade = upgrade;
    // The assignment inside the condition stores the label and tests it at once, so the size is
    // changed only if a TextMesh was found. SetTextPriceStar writes to this same label.
    if (Transform* label = upgrade->transform().Find("Label"))
        if ((c->textMeshUpgrade = label->gameObject().GetComponent<TextMesh>()))
            c->textMeshUpgrade->characterSize = 0.24f;  // "MAX LEVEL" fits the button
    Button(board, "btnReset", "anniu", {kDetailX + 1.0f, -1.6f, -0.03f}, "Reset", [self] {
        if (self) self->OnclickReset();
    });
    return f.root;
}

}  // namespace

namespace TalentPrefabs {

void Register() {
    Resources::Register("SelectMap/1", BuildTalentPanel);
}

}  // namespace TalentPrefabs
