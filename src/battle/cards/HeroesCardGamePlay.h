#pragma once
// One hero card of the battle HUD: shows the hero of its slot (head, a frame by stars, level),
// asks the battle controller to put that hero on the castle when the battle starts, and runs the
// skill cooldown after a cast: a dark overlay with a countdown covers the card and taps are
// refused until it is over. The card casts nothing itself; the battle controller pays the MP and
// then tells the card and the hero.
#include <array>

#include "battle/BattleHooks.h"
#include "engine/core/Object.h"
#include "state/GameManager.h"

class ClickArea;
class GameObject;
class SpriteRenderer;
class TextMesh;

class HeroesCardGamePlay : public BattleHeroCardBase {
public:
    /// Frame by star count (index = stars - 1).
    static constexpr std::array<const char*, 5> nameFrame{"Herosbg1", "Herosbg2", "Herosbg3", "Herosbg4",
                                                          "Herosbg5"};
    /// Head by hero index (the store's table).
    static constexpr const std::array<const char*, 11>& nameIconHr = GameManager::nameIconHr;

    /// This card's cooldown in whole seconds, and the countdown while it runs.
    float timeCooldown = 0;
    float count = 0;

    // ---- Scene references.
    /// The cooldown overlay (a clipped sprite) and the highlight shown while the card is ready.
    Ref<SpriteRenderer> Layermask;
    Ref<GameObject> Full;
    Ref<SpriteRenderer> spriteFrame;
    Ref<SpriteRenderer> spriteHero;
    /// The card's own sprite, made transparent at the start.
    Ref<SpriteRenderer> spriteCard;
    Ref<TextMesh> textMeshLevel;
    Ref<TextMesh> textmeshNumber;
    /// The tap area; it carries an IndexController whose index is typeOfCard.
    Ref<ClickArea> collider;

    void OnclickCard() override;
    bool IsReady() const override;
    /// One step of the countdown; schedules the next one.
    void CountTime();

protected:
    void Start() override;

private:
    Routine CooldownBox();
};
