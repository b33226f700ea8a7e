#pragma once
// The short loading screen between the map and a battle. It puts the game speed back to x1,
// clears the battle statistics (and, before a battle, fills them from the team's equipment),
// runs the bar for 1.7 s of game time and then loads the next scene.
#include <array>

#include "battle/loading/EquipmentBonus.h"
#include "data/TableRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "state/Records.h"

class SpriteRenderer;

class LoadingController : public Behaviour {
public:
    static constexpr int kToSelectMap = 0;
    static constexpr int kToGamePlay = 1;
    static constexpr int kBarSteps = 60;
    static constexpr float kBarStepSeconds = 0.02f;
    static constexpr float kLastWaitSeconds = 0.5f;

    /// The progress bar, a clipped sprite; its clip x grows from the scene's value.
    Ref<SpriteRenderer> clipBar;
    /// The bar's step, in hundredths of its width.
    float a = 1.665f;
    /// 1: statistics from the team's equipment, then "GamePlay"; 0: "SelectMap".
    int typeOfLoading = kToSelectMap;

    /// One multiplier per equipment type (the equipment bonus table's).
    static constexpr const std::array<float, 35>& paramFollowItem = EquipmentBonus::paramFollowItem;

    // The records being worked on.
    HeroesBag heroesBag;
    EquipmentBase equipBasic;
    ItemController item;

    /// Walks the equipment of the battle team, slot by slot.
    void GetItem();
    /// Loads the level row of one item, then adds its bonuses.
    void SetItemBag(int level, int typeItem, int idHero);
    /// Adds the bonuses of one item of `type` worn by hero `idHr`, from `equipBasic`.
    void CheckDesFollowTypeItem(int type, int idHr);

    /// The scene loaded at the end for a loading type, or nullptr for any other value.
    static const char* NextScene(int typeOfLoading);

protected:
    void Start() override;

private:
    Routine EndLoading();
};
