#pragma once
// What the battle controller needs from a hero on the castle and from a hero's skill card.
// The heroes themselves plug in by deriving from these and registering their resources
// ("HeroesGamePlay/0".."HeroesGamePlay/10") and a card builder (BattleModule); the controller
// only ever talks to these two bases.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class UIGamePlayController;

/// One hero standing on the castle, found on the root of its "HeroesGamePlay/N" resource.
class BattleHeroBase : public Behaviour {
public:
    /// The battle controller's object, set right after creation.
    Ref<GameObject> _UIGamePlay;

    /// The skill has been paid for and the card's cooldown started: cast it.
    virtual void UseSkill() {}
    /// Totem 1 (attack speed) was chosen; applied once, after the choice.
    virtual void SetTimeHeroAgain() {}
    /// Totem 3 (attack) was chosen; applied once, after the choice.
    virtual void SetDamageHeroAgain() {}
    /// Totem 5 (crit chance of heroes) was chosen; applied once, after the choice.
    virtual void SetCritHeroAgain() {}
};

/// One skill card of the HUD, one per battle slot.
class BattleHeroCardBase : public Behaviour {
public:
    /// The card's battle slot 0..3.
    int typeOfCard = 0;
    Ref<UIGamePlayController> UIGamePlay;

    /// The skill of this slot was paid for: start the cooldown.
    virtual void OnclickCard() {}
    /// False while the card cools down (taps are refused then).
    virtual bool IsReady() const { return true; }
};
