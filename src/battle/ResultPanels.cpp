/*
 * Pays the end-of-battle bonuses and lays out the row of things that dropped. The two pay
 * functions add to the player's totals on every call, so a panel must call each once per result.
 * PlaceItems returns the slot after its last item, which the caller uses to put soul stones behind
 * the items.
 */
#include "battle/ResultPanels.h"

#include <string>

#include "battle/BattleRules.h"
#include "battle/ItemDrop.h"
#include "battle/SoulHeroDrop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "state/DataController.h"
#include "state/Counter.h"
#include "state/GameManager.h"

namespace ResultPanels {

void ShowText(TextMesh* text, bool show) {
    if (text) text->gameObject().SetActive(show);
}

// Without a bonus the returned percent and coins are both 0, and the text is not touched; hiding
// it is left to the caller.
CoinBonus PayCoinBonus(TextMesh* bonusText) {
    CoinBonus b;
    if (!BattleRules::HasCoinBonus(GameManager::idTotem)) return b;
    ShowText(bonusText, true);
    b.percent = BattleRules::CoinBonusPercent(GameManager::idTotem);
    // The bonus is taken from the coins of this battle and added to the total only; coinInStage
    // keeps its value, so the panel can still show the amount without bonus.
    b.coins = BattleRules::PercentOf(GameManager::coinInStage, b.percent);
    Counter::Add(GameManager::totalCoin, b.coins);
    if (bonusText) bonusText->text = "(+" + NumberText::Count(b.coins) + ")";
    return b;
}

int PayDiamondBonus(int diamond, TextMesh* bonusText) {
    if (!BattleRules::HasDiamondBonus()) return 0;
    ShowText(bonusText, true);
    const int bonus = BattleRules::PercentOf(diamond, BattleRules::Talent(15));
    if (bonusText) bonusText->text = "(+" + NumberText::Count(bonus) + ")";
    Counter::Add(GameManager::totalDiamond, bonus);
    return bonus;
}

namespace {
// Slots run to the right from the start of the row: slot 0 sits at x -2.4 and slot 3 at 0. The
// position is local, so the row follows its anchor.
GameObject* Place(const char* resource, GameObject* pointItem, int slot) {
    GameObject* g = Resources::Instantiate(resource, pointItem);
    if (g) g->transform().localPosition = {RowX(slot), 0, 0};
    return g;
}
}  // namespace

int PlaceItems(GameObject* pointItem, int count) {
    for (int entry : GameManager::idItemDrop) {
        GameObject* g = Place("ItemDropShow", pointItem, count);
        if (g) {
            // The catalogue's record of a type carries the same type; a missing record (a battle
            // started without the first-run set-up) still shows the item that dropped.
            const ItemController* info = DataController::GetInfoItemByType(entry);
            if (auto* icon = g->GetComponent<ItemDrop>())
                icon->SetInfoItemDropShow(info ? info->TypeOfItem : entry);
        }
        // The slot advances even when no icon could be created, which keeps later entries at their
        // own places.
        count += 1;
    }
    return count;
}

// The hero number indexes SoulDrop directly, so it must be a valid one.
void PlaceSoul(GameObject* pointItem, int hero, int slot) {
    if (GameObject* g = Place("SoulHeroDropShow", pointItem, slot))
        if (auto* icon = g->GetComponent<SoulHeroDrop>()) icon->SetShow(hero, GameManager::SoulDrop[hero]);
}

}  // namespace ResultPanels
