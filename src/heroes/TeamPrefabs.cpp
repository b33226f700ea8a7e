// The battle team panel "SelectMap/systemBattle": a grid of eleven hero cards ("Card0".."Card10"),
// the four team slots ("Slot0".."Slot3"), the two pack offers and the start button.
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "heroes/HeroContent.h"
#include "heroes/HeroPrefabs.h"
#include "heroes/HeroesCardController.h"
#include "heroes/HeroesSelectedController.h"
#include "heroes/SystemBattleController.h"
#include "services/IndexController.h"
#include "services/MetaPanel.h"

using namespace PrefabKit;

namespace {

constexpr float kCardScale = 0.55f;
constexpr float kCardStep = 1.1f;
constexpr Vec3 kFirstCard{-5.0f, 1.5f, 0};
constexpr int kCardsPerRow = 6;
constexpr float kSlotStep = 1.3f;
constexpr Vec3 kFirstSlot{-4.4f, -2.0f, 0};
constexpr float kSlotScale = 0.9f;
// The tinted strip and the name's text box both take this size, so the text stays on its dark
// backing if the strip is resized.
constexpr Vec2 kNameStrip{0.86f, 0.22f};  // inside the card frame's top
constexpr float kWhiteUnits = 0.16f;       // "white" is 16 px

// Lays the cards out in rows from left to right: h % 6 gives the column and h / 6 the row. Card 8
// lands in column 2 of row 1, at x = -5.0 + 2 * 1.1 = -2.8 and y = 1.5 - 1.45 = 0.05. Both
// divisions are on integers and must stay so, or cards would drift off the rows.
Vec3 CardPosition(int h) {
    return kFirstCard + Vec3{kCardStep * static_cast<float>(h % kCardsPerRow),
                             -1.45f * static_cast<float>(h / kCardsPerRow), 0};
}

// Builds card h and hands its parts to two owners: the card's controller gets frame, stars, lock
// and click area, the panel gets the controller and the tick. h indexes the portrait table, the
// name table and both panel arrays unchecked, so it must lie in 0..kHeroCount - 1.
void BuildCard(GameObject* body, SystemBattleController* panel, int h) {
    GameObject* card = Child(body, "Card" + std::to_string(h), CardPosition(h) + Vec3{0, 0, -0.01f});
    auto* c = card->AddComponent<HeroesCardController>();
    c->idCard = h;
    panel->cards[h] = c;
    // The click callback passes on nothing but the tapped object, so the hero number travels with
    // it as a component.
    card->AddComponent<IndexController>(h);
    auto* box = card->AddComponent<ClickArea>();
    // The area comes to 0.99 by 1.32, just under the 1.1 column step and the 1.45 row step, so
    // neighbouring cards never compete for a tap. Raising kCardScale above about 0.6 would make
    // them overlap.
    box->size = {1.8f * kCardScale, 2.4f * kCardScale};
    // The callback holds a Ref instead of the bare pointer and tests it on each tap, so a tap that
    // comes after the panel is gone does nothing.
    Ref<SystemBattleController> self(panel);
    box->onClick = [self](GameObject& tapped) {
        if (self) self->OnclickPickHero(tapped);
    };
    c->boxHero = box;
    Sprite(card, {.name = "Portrait",
                  .key = HeroContent::kCardPortrait[h],
                  .size = {kCardScale, kCardScale},
                  .sortingOrder = 3});
    // Sorting orders stack the card: portrait 3, frame 4, stars and name strip 5, name 6, lock and
    // tick 7. A new layer has to fit into this sequence or it will hide another.
    c->spriteFrame = Sprite(
        card, {.name = "Frame", .key = "cardframe1", .size = {kCardScale, kCardScale}, .sortingOrder = 4});
    // Five stars spaced 0.18 apart from -0.36 to 0.36, so the row is centred on the card. They all
    // start with the unlit sprite.
    for (int i = 0; i < 5; ++i)
        c->stars[i] =
            Sprite(card, {.name = "Star" + std::to_string(i),
                          .key = HeroContent::kStarOff,
                          .localPosition = {-0.36f + 0.18f * static_cast<float>(i), -0.52f, -0.005f},
                          .size = {0.55f, 0.55f},
                          .sortingOrder = 5});
    // The size here multiplies the sprite's own width and height, hence the division: 0.86 / 0.16
    // = 5.375 times the 16 px square gives a strip 0.86 wide.
    SpriteRenderer* strip = Sprite(card, {.name = "NameStrip",
                                          .key = "white",
                                          .localPosition = {0, 0.5f, -0.004f},
                                          .size = {kNameStrip.x / kWhiteUnits, kNameStrip.y / kWhiteUnits},
                                          .sortingOrder = 5});
    strip->color = {0.16f, 0.10f, 0.07f, 0.72f};
    Text(card, {.name = "Name",
                .text = GameManager::nameHr[h],
                .localPosition = {0, 0.5f, -0.005f},
                .size = 0.17f,
                .sortingOrder = 6,
                .box = kNameStrip});
    // The lock starts shown, unlike the tick below, so a card looks locked until its controller
    // says otherwise.
    c->imgLock = &Sprite(card, {.name = "Lock",
                                .key = "iconLock",
                                .localPosition = {0, 0, -0.008f},
                                .size = {0.7f, 0.7f},
                                .sortingOrder = 7})
                      ->gameObject();
    GameObject* tick = &Sprite(card, {.name = "Tick",
                                      .key = "iconTick",
                                      .localPosition = {0.3f, 0.38f, -0.008f},
                                      .size = {0.5f, 0.5f},
                                      .sortingOrder = 7})
                            ->gameObject();
    tick->SetActive(false);
    panel->imageTickUnit[h] = tick;
}

// Builds slot number slot in two layers: a faint plate that belongs to the board, and a unit
// holding frame, head and level. Only the unit is switched on and off, which is why the plate must
// not become its child. Slot 3 sits at x = -4.4 + 3 * 1.3 = -0.5.
void BuildSlot(GameObject* body, SystemBattleController* panel, int slot) {
    const Vec3 at = kFirstSlot + Vec3{kSlotStep * static_cast<float>(slot), 0, 0};
    // The empty plate stays; the display over it shows while the slot is filled.
    Sprite(body, {.name = "SlotPlate" + std::to_string(slot),
                  .key = "Herosbg1",
                  .localPosition = at,
                  .size = {kSlotScale, kSlotScale},
                  .sortingOrder = 2,
                  .color = {1, 1, 1, 0.35f}});
    GameObject* unit = Child(body, "Slot" + std::to_string(slot), at + Vec3{0, 0, -0.01f});
    auto* s = unit->AddComponent<HeroesSelectedController>();
    s->idBattle = slot;
    unit->AddComponent<IndexController>(slot);
    auto* area = unit->AddComponent<ClickArea>();
    // 1.2 * 0.9 = 1.08 against a step of 1.3 leaves a gap of 0.22 between the areas of
    // neighbouring slots.
    area->size = {1.2f * kSlotScale, 1.2f * kSlotScale};
    Ref<SystemBattleController> self(panel);
    area->onClick = [self](GameObject& tapped) {
        if (self) self->OnclickHeroesSelected(tapped);
    };
    s->spriteFrame = Sprite(
        unit, {.name = "Frame", .key = "Herosbg1", .size = {kSlotScale, kSlotScale}, .sortingOrder = 3});
    // Each slot starts with the same head. It isn't seen, because the unit is switched off at the
    // end of this function.
    s->spriteHero = Sprite(unit, {.name = "Head",
                                  .key = "SylwynHead",
                                  .localPosition = {0, 0, -0.002f},
                                  .size = {0.9f, 0.9f},
                                  .sortingOrder = 4});
    s->textMeshlevel = Text(
        unit, {.name = "Level", .localPosition = {0.32f, -0.38f, -0.005f}, .size = 0.22f, .sortingOrder = 6});
    unit->SetActive(false);
    panel->UnitSelected[slot] = s;
}

// Turns a plain Button into a small card: the frame is its own sprite, with the hero's portrait
// behind it and the label below. The button's built-in caption is left empty for that reason. hero
// indexes the portrait table, so it must be a valid hero number.
GameObject* BuildPackOffer(GameObject* packs, const std::string& name, int hero, float x,
                           const std::string& label, std::function<void()> onClick) {
    GameObject* offer = Button(packs, name, "cardframe5", {x, 0, -0.01f}, "", std::move(onClick));
    offer->GetComponent<SpriteRenderer>()->size = {0.62f, 0.62f};
    offer->GetComponent<SpriteRenderer>()->sortingOrder = 4;
    // Has to follow the size change above, otherwise the tap area would still match the button's
    // former size.
    offer->GetComponent<ClickArea>()->FitToSprite();
    Sprite(offer, {.name = "Portrait",
                   .key = HeroContent::kCardPortrait[hero],
                   .size = {0.62f, 0.62f},
                   .sortingOrder = 3});
    Text(offer, {.name = "Label",
                 .text = label,
                 .localPosition = {0, -0.9f, -0.005f},
                 .size = 0.16f,
                 .color = kGold});
    return offer;
}

// Builds the whole panel and returns its root. The controller is added and attached to the frame
// before anything else, because the card and slot builders write into its arrays and the callbacks
// capture a Ref to it.
GameObject* BuildSystemBattle() {
    MetaPanel::Frame p =
        MetaPanel::BuildFrame({.name = "systemBattle", .title = "Choose your heroes", .size = {11.2f, 6.6f}});
    auto* c = p.root->AddComponent<SystemBattleController>();
    Ref<SystemBattleController> self(c);
    c->Attach(p);
    for (int h = 0; h < GameManager::kHeroCount; ++h) BuildCard(p.board, c, h);
    Text(p.board, {.name = "TeamTitle",
                   .text = "Battle team",
                   .localPosition = {-2.45f, -1.2f, 0},
                   .size = 0.26f,
                   .color = kInk,
                   .outline = false});
    for (int s = 0; s < GameManager::kTeamSlots; ++s) BuildSlot(p.board, c, s);

    // The offers are placed relative to this group, so -0.85 and 0.85 end up at x = 2.7 and 4.4 on
    // the board, and moving the group moves title and offers together.
    GameObject* packs = Child(p.board, "Packs", {3.55f, 1.0f, 0});
    Text(packs, {.name = "PacksTitle",
                 .text = "Hero packs",
                 .localPosition = {0, 1.0f, 0},
                 .size = 0.26f,
                 .color = kInk,
                 .outline = false});
    // 3 and 6 are hero numbers and pick the portraits from the same table as the cards.
    c->Packs[0] = BuildPackOffer(packs, "btnPackLunara", 3, -0.85f, "Aasimar Package", [self] {
        if (self) self->OnclickPackLunara();
    });
    c->Packs[1] = BuildPackOffer(packs, "btnPackMiss", 6, 0.85f, "Destiny Package", [self] {
        if (self) self->OnclickPackMiss();
    });

    GameObject* start = Button(p.board, "btnStart", "summonbut", {3.55f, -2.0f, -0.01f}, "Start", [self] {
        if (self) self->OnclickStart();
    });
    // Scales the transform, so caption and sprite grow together, whereas the pack offers resize
    // the sprite alone.
    start->transform().localScale = {1.3f, 1.3f, 1};
    c->pointBattle = start;
    // Empty markers that reuse CardPosition, so they stay on the first two cards if the grid is
    // moved or respaced.
    c->pointHero1 = Child(p.board, "pointHero1", CardPosition(0));
    c->pointHero2 = Child(p.board, "pointHero2", CardPosition(1));
    return p.root;
}

}  // namespace

namespace HeroPrefabs {
void RegisterTeam() {
    // Hands over the builder function itself; no panel is built at this point.
    Resources::Register("SelectMap/systemBattle", BuildSystemBattle);
}
}  // namespace HeroPrefabs
