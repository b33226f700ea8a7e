// The hero roster "SelectMap/0": eleven entries "Hero0".."Hero10", each opening the hero's
// detail panel.
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "heroes/HeroPrefabs.h"
#include "heroes/HeroesInfoController.h"
#include "heroes/SystemHeroesController.h"
#include "services/IndexController.h"
#include "services/MetaPanel.h"

using namespace PrefabKit;

namespace {

// Eleven heroes fill one row of six and one of five. The first row runs from x -4.25 to 4.25 and
// is thus centred on the board.
constexpr int kPerRow = 6;
constexpr float kStep = 1.7f;
constexpr Vec3 kFirst{-4.25f, 1.2f, 0};
constexpr float kRowStep = 2.35f;

// Builds one hero's entry and files it in the roster under the hero's number.
void BuildEntry(GameObject* body, SystemHeroesController* roster, int h) {
    // Column is h % 6 and row is h / 6. Hero 8 lands in column 2 of row 1: x = -4.25 + 3.4 = -0.85
    // and y = 1.2 - 2.35 = -1.15; the half-step shift of 0.85 below then brings x to 0.
    const Vec3 at = kFirst + Vec3{kStep * static_cast<float>(h % kPerRow),
                                  -kRowStep * static_cast<float>(h / kPerRow), -0.01f};
    // The odd row is centred under the first.
    const Vec3 shift = h >= kPerRow ? Vec3{kStep / 2, 0, 0} : Vec3{};
    GameObject* entry = Child(body, "Hero" + std::to_string(h), at + shift);
    auto* c = entry->AddComponent<HeroesInfoController>();
    c->idHr = h;
    // OnclickHeroes reads the hero's number from this component on the tapped object; without it a
    // tap only makes the button sound.
    entry->AddComponent<IndexController>(h);
    auto* area = entry->AddComponent<ClickArea>();
    // Smaller than the grid steps of 1.7 and 2.35, so neighbouring entries keep gaps of 0.3 and
    // 0.25 and no tap falls into two of them.
    area->size = {1.4f, 2.1f};
    area->offset = {0, -0.1f};
    Ref<SystemHeroesController> self(roster);
    area->onClick = [self](GameObject& tapped) {
        if (self) self->OnclickHeroes(tapped);
    };
    c->textMeshNameHero =
        Text(entry, {.name = "Name", .localPosition = {0, 0.82f, 0}, .size = 0.22f, .sortingOrder = 6});
    c->spriteFrame = Sprite(entry, {.name = "Frame",
                                    .key = "Herosbg1",
                                    .localPosition = {0, 0.1f, 0},
                                    .size = {1.05f, 1.05f},
                                    .sortingOrder = 3});
    c->spriteHr = Sprite(entry, {.name = "Head",
                                 .key = "SylwynHead",
                                 .localPosition = {0, 0.1f, -0.002f},
                                 .size = {1.05f, 1.05f},
                                 .sortingOrder = 4});
    c->textMeshLevel = Text(entry, {.name = "Level",
                                    .localPosition = {0.4f, -0.38f, -0.005f},
                                    .size = 0.22f,
                                    .anchor = TextAnchor::MiddleRight,
                                    .sortingOrder = 6});
    for (int i = 0; i < 3; ++i) {
        const Vec3 icon{-0.42f + 0.42f * static_cast<float>(i), -0.78f, -0.004f};
        c->spriteSkills[i] = Sprite(entry, {.name = "Skill" + std::to_string(i),
                                            .key = "SylwynSkill1",
                                            .localPosition = icon,
                                            .size = {0.32f, 0.32f},
                                            .sortingOrder = 4});
        // The padlock shares the icon's centre but is slightly larger (0.36 against 0.32) and one
        // order higher, so it sits over the skill it locks.
        c->lockSkills[i] = &Sprite(entry, {.name = "SkillLock" + std::to_string(i),
                                           .key = "iconLock",
                                           .localPosition = icon + Vec3{0, 0, -0.003f},
                                           .size = {0.36f, 0.36f},
                                           .sortingOrder = 5})
                                ->gameObject();
    }
    GameObject* mark = &Sprite(entry, {.name = "Battle",
                                       .key = "iconTick",
                                       .localPosition = {0.45f, 0.52f, -0.006f},
                                       .size = {0.45f, 0.45f},
                                       .sortingOrder = 7})
                            ->gameObject();
    // The tick starts hidden, so an entry shows no mark until its controller switches it on.
    mark->SetActive(false);
    c->battle = mark;
    // The slot must equal the hero's number: SetHeroAgain looks entries up by it, and the tutorial
    // takes entry 0 for its hand.
    roster->boardHero[h] = c;
}

// The controller exists before the entries because each one stores itself in boardHero and
// captures the controller for its taps.
GameObject* BuildRoster() {
    MetaPanel::Frame p =
        MetaPanel::BuildFrame({.name = "SystemHeroes", .title = "Heroes", .size = {11.2f, 6.6f}});
    auto* c = p.root->AddComponent<SystemHeroesController>();
    Ref<SystemHeroesController> self(c);
    c->Attach(p);
    for (int h = 0; h < GameManager::kHeroCount; ++h) BuildEntry(p.board, c, h);
    return p.root;
}

}  // namespace

namespace HeroPrefabs {
// The roster is built when this name is instantiated, so registration has to come first.
void RegisterRoster() {
    Resources::Register("SelectMap/0", BuildRoster);
}
}  // namespace HeroPrefabs
