// The hero card of one HUD slot: the frame by stars with the head, the level, the "ready" glow and
// the cooldown overlay with its countdown. Hiding the frame hides the whole visible card.
#include "battle/cards/CardPrefab.h"

#include <string>

#include "battle/UIGamePlayController.h"
#include "battle/cards/HeroesCardGamePlay.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "services/IndexController.h"

namespace {

// Base of the card's sorting orders, bottom to top: tap plate 38, glow 39, frame 40, head 41,
// level 42, overlay 43, number 44.
constexpr int kOrder = 40;
constexpr float kCardScale = 0.85f;
constexpr float kCardSize = 1.2f;    // the Herosbg plate, in units
constexpr float kWhiteSize = 0.16f;  // the "white" sprite is 16 px

// The position is relative to the parent, so everything built under the card's root shrinks with
// kCardScale.
GameObject* Child(GameObject* parent, const char* name, Vec3 at) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = at;
    return g;
}

SpriteRenderer* Sprite(GameObject* parent, const char* name, const char* key, Vec3 at, int order) {
    auto* s = Child(parent, name, at)->AddComponent<SpriteRenderer>(key);
    s->sortingOrder = order;
    return s;
}

TextMesh* Text(GameObject* parent, const char* name, Vec3 at, float size, int order) {
    auto* t = Child(parent, name, at)->AddComponent<TextMesh>();
    t->characterSize = size;
    t->bold = true;
    t->outline = true;
    t->sortingOrder = order;
    return t;
}

}  // namespace

namespace CardPrefab {

// Assembles the card for one slot and wires its parts into HeroesCardGamePlay. It does not enter
// the card in ui.heroCards, where checkUseSkill looks it up by slot; the caller has the returned
// pointer for that.
BattleHeroCardBase* Build(GameObject& parent, int slot, UIGamePlayController& ui) {
    GameObject* root = Child(&parent, ("Card" + std::to_string(slot)).c_str(), {0, 0, 0});
    root->transform().localScale = {kCardScale, kCardScale, 1};
    auto* own = root->AddComponent<SpriteRenderer>("white");
    // 1.2 / 0.16 = 7.5 sprite widths stretch the small sprite over the full plate.
    own->size = {kCardSize / kWhiteSize, kCardSize / kWhiteSize};
    // Alpha 0 keeps this plate invisible. It sits on the root and not under Frame, so hiding the
    // frame leaves it and the click area active.
    own->color = {1, 1, 1, 0};
    own->sortingOrder = kOrder - 2;

    SpriteRenderer* frame = Sprite(root, "Frame", "Herosbg1", {0, 0, -0.01f}, kOrder);
    GameObject* frameObj = &frame->gameObject();
    GameObject* full = Child(frameObj, "Full", {0, 0, 0.005f});
    full->AddComponent<SpriteRenderer>("HeroCardReady")->sortingOrder = kOrder - 1;
    SpriteRenderer* head = Sprite(frameObj, "Head", "SylwynHead", {0, 0, -0.01f}, kOrder + 1);
    TextMesh* level = Text(frameObj, "Level", {0.36f, -0.44f, -0.02f}, 0.24f, kOrder + 2);

    SpriteRenderer* overlay = Sprite(frameObj, "Layermask", "white", {0, 0, -0.03f}, kOrder + 3);
    // Inset by 0.06 units on each side: (1.2 - 0.12) / 0.16 = 6.75.
    overlay->size = {(kCardSize - 0.12f) / kWhiteSize, (kCardSize - 0.12f) / kWhiteSize};
    overlay->color = {0.05f, 0.04f, 0.08f, 0.62f};
    TextMesh* number = Text(&overlay->gameObject(), "Number", {0, 0, -0.01f}, 0.46f, kOrder + 4);
    // The overlay starts hidden, and the number with it because it is a child.
    overlay->gameObject().SetActive(false);

    // OnclickSkillHeroes reads this component from the tapped object, so it must sit beside the
    // ClickArea.
    root->AddComponent<IndexController>(slot);
    auto* tap = root->AddComponent<ClickArea>();
    tap->size = {kCardSize, kCardSize};
    Ref<UIGamePlayController> self(&ui);
    tap->onClick = [self](GameObject& tapped) {
        if (self) self->OnclickSkillHeroes(tapped);
    };

    auto* card = root->AddComponent<HeroesCardGamePlay>();
    card->typeOfCard = slot;
    card->UIGamePlay = &ui;
    card->Layermask = overlay;
    card->Full = full;
    card->spriteFrame = frame;
    card->spriteHero = head;
    card->spriteCard = own;
    card->textMeshLevel = level;
    card->textmeshNumber = number;
    card->collider = tap;
    return card;
}

}  // namespace CardPrefab
