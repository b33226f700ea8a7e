#pragma once
// One hero card of the battle team panel's grid: frame by stars, five stars, a lock for a
// locked hero, and the tap area that picks the hero (its index component equals idCard).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ClickArea;
class GameObject;
class SpriteRenderer;

class HeroesCardController : public Behaviour {
public:
    int idCard = 0;
    std::array<Ref<SpriteRenderer>, 5> stars;
    Ref<GameObject> imgLock;
    Ref<SpriteRenderer> spriteFrame;
    Ref<ClickArea> boxHero;

    /// Frame, stars and lock from the hero's progress; a locked hero's card cannot be tapped.
    void checkHeroes();

protected:
    void Start() override;
};
