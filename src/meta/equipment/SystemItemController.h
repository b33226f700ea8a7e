#pragma once
// The equipment panel (the map's panel 4, "SelectMap/4"): one row per hero with the items in its
// six slots; tapping an owned hero's row opens that hero's equipment screen.
#include <array>

#include "engine/core/Object.h"
#include "services/MetaPanel.h"
#include "state/GameManager.h"

class GameObject;
class HeroesItemController;

class SystemItemController : public MetaPanel {
public:
    static constexpr const char* kInfoEquipItem = "SelectMap/InfoEquipItem";

    std::array<Ref<HeroesItemController>, GameManager::kHeroCount> HeroesItemCon;

    /// A row was tapped: the hero's equipment screen over the panel, for an owned hero.
    void OnclickHeroes(GameObject& button);
    /// Redraws hero idHr's row after its slots changed.
    void SetHeroesItemCon(int idHr);

protected:
    void Start() override;
};
