#pragma once
// The display of one battle team slot: the hero's head in a frame by stars, and its level.
// Shown while the slot is filled; tapping it empties the slot.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SpriteRenderer;
class TextMesh;

class HeroesSelectedController : public Behaviour {
public:
    int idBattle = 0;  // slot 0..3
    Ref<SpriteRenderer> spriteFrame;
    Ref<SpriteRenderer> spriteHero;
    Ref<TextMesh> textMeshlevel;

    /// Fills the display with hero `idHero` (head, frame by stars, level).
    void SetHeroesSelected(int idHero);
};
