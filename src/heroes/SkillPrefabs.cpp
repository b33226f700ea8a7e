// The skill panel "SelectMap/UpgradeSkill": three skill rows, each with its upgrade button
// "btnUpgrade0".."btnUpgrade2".
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "heroes/HeroPrefabs.h"
#include "heroes/UpgradeSkillController.h"
#include "services/ButtonLook.h"
#include "services/IndexController.h"
#include "services/MetaPanel.h"

using namespace PrefabKit;

namespace {

// Indexed by skill row. The kind depends on the row alone and not on the hero, so BuildRow writes
// it once.
constexpr std::array<const char*, 3> kKind{"Skill", "Passive", "Second attack"};

// Builds row i at y 1.0, -0.2 or -1.4, with the icon on the left, the texts in the middle and the
// button on the right. Every part is stored under the same index i, which ties icon, texts, price
// and button to one skill.
void BuildRow(GameObject* body, UpgradeSkillController* c, int i) {
    GameObject* row =
        Child(body, "SkillRow" + std::to_string(i), {0, 1.0f - 1.2f * static_cast<float>(i), 0});
    c->spriteSkill[i] = Sprite(row, {.name = "Icon",
                                     .key = "SylwynSkill1",
                                     .localPosition = {-2.45f, 0, 0},
                                     .size = {0.8f, 0.8f},
                                     .sortingOrder = 3});
    // Same place and size as the icon but one order higher, so the padlock covers it. The game
    // object is stored, so the lock can be switched as a whole.
    c->lockSkills[i] = &Sprite(row, {.name = "Lock",
                                     .key = "iconLock",
                                     .localPosition = {-2.45f, 0, -0.005f},
                                     .size = {0.8f, 0.8f},
                                     .sortingOrder = 4})
                            ->gameObject();
    // Name, description, level and price are created empty, as they depend on the hero shown; the
    // controller fills them through these references.
    c->nameSkill[i] = Text(row, {.name = "Name",
                                 .localPosition = {-1.85f, 0.3f, 0},
                                 .size = 0.26f,
                                 .color = kInk,
                                 .anchor = TextAnchor::MiddleLeft,
                                 .outline = false});
    Text(row, {.name = "Kind",
               .text = kKind[i],
               .localPosition = {-1.85f, 0.03f, 0},
               .size = 0.15f,
               .color = Color::FromRGBA8(0x7a, 0x5a, 0x3a),
               .anchor = TextAnchor::MiddleLeft,
               .outline = false});
    c->textMeshDesSkill[i] = Text(row, {.name = "Description",
                                        .localPosition = {-1.85f, -0.28f, 0},
                                        .size = 0.15f,
                                        .color = kInk,
                                        .anchor = TextAnchor::MiddleLeft,
                                        .bold = false,
                                        .outline = false});
    c->textMeshLevelSkill[i] = Text(row, {.name = "Level",
                                          .localPosition = {1.3f, 0.3f, 0},
                                          .size = 0.2f,
                                          .color = kInk,
                                          .anchor = TextAnchor::MiddleLeft,
                                          .outline = false});
    Ref<UpgradeSkillController> self(c);
    GameObject* button = Child(row, "btnUpgrade" + std::to_string(i), {2.35f, 0, -0.01f});
    auto* sprite = button->AddComponent<SpriteRenderer>(ButtonLook::kGreySprite);  // locked until the stars say
    sprite->size = {0.85f, 0.85f};
    sprite->sortingOrder = 10;
    // All three buttons call the same OnclickUpgrade with the tapped object, and this index tells
    // which row it came from.
    button->AddComponent<IndexController>(i);
    auto* area = button->AddComponent<ClickArea>();
    // Keep this after the sprite has been given its size, since the tap area is fitted to that
    // sprite.
    area->FitToSprite();
    area->onClick = [self](GameObject& tapped) {
        if (self) self->OnclickUpgrade(tapped);
    };
    // The grey sprite and this switch are separate settings. Code that unlocks a row has to change
    // both, or the button's look and its response to taps disagree.
    area->SetEnabled(false);  // until the stars unlock the skill
    // Holds the click area rather than the game object, so taps can be turned off while the button
    // stays visible.
    c->btnUpgrade[i] = area;
    Sprite(button, {.name = "CoinIcon",
                    .key = "coin1",
                    .localPosition = {-0.42f, 0, -0.005f},
                    .size = {0.3f, 0.3f},
                    .sortingOrder = 11});
    c->textMeshprice[i] = Text(
        button, {.name = "Price", .localPosition = {0.1f, 0, -0.005f}, .size = 0.2f, .sortingOrder = 11});
}

// The controller is added and attached first, because each row writes its references into it.
GameObject* BuildUpgradeSkill() {
    MetaPanel::Frame p =
        MetaPanel::BuildFrame({.name = "UpgradeSkill", .title = "Skills", .size = {7.68f, 4.84f}});
    auto* c = p.root->AddComponent<UpgradeSkillController>();
    Ref<UpgradeSkillController> self(c);
    c->Attach(p);
    for (int i = 0; i < 3; ++i) BuildRow(p.board, c, i);
    return p.root;
}

}  // namespace

namespace HeroPrefabs {
void RegisterSkills() {
    // Must stay equal to InfoHeroesController::kUpgradeSkill, which spells out the same name.
    Resources::Register("SelectMap/UpgradeSkill", BuildUpgradeSkill);
}
}  // namespace HeroPrefabs
