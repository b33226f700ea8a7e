/*
 * Decides what diamonds buy and applies it to Progress at once. OpenChest and DrawAgain share
 * PayAndDraw, which checks the index, takes the price and calls DrawAndGrant; that rolls each
 * reward and lets Grant write it to the wallet or the hero tables. BuyItems follows the same
 * order, payment before any roll. The tutorial step in Progress is both read and moved on during a
 * draw, so the order inside the loop matters.
 */
#include "meta/chest/ChestRules.h"

#include "engine/time/Random.h"
#include "engine/ui/NumberText.h"
#include "state/Counter.h"
#include "state/Progress.h"

namespace ChestRules {

namespace {

constexpr int kRollRange = 100;
constexpr int kLowBandEnd = 11;   // types 0..10
constexpr int kHighBandEnd = 19;  // types 11..18

// Fills in the amount or hero of a rolled reward and books it. The tier indexes the pay tables, so
// it must be 0..2.
void Grant(Progress& progress, ChestReward& r) {
    const size_t c = static_cast<size_t>(r.color);
    switch (r.type) {
        case kTypeCoin:
            r.amount = numberCoin[c];
            progress.wallet.Grant(Currency::Coin, r.amount);
            break;
        case kTypeDiamond:
            r.amount = numberDiamond[c];
            progress.wallet.Grant(Currency::Diamond, r.amount);
            break;
        default: {
            if (progress.Tutorial == kTutorialChestDone) {
                r.idHr = kTutorialHero;
            } else if (progress.Tutorial == kTutorialOver) {
                // The step moves on with the first hero, so later heroes of the same ten-draw are
                // random.
                r.idHr = kFirstHeroAfterTutorial;
                progress.Tutorial = kTutorialRewarded;
            } else {
                r.idHr = RandomHero();
            }
            const size_t h = static_cast<size_t>(r.idHr);
            // An owned hero turns into stones, 14 at tier 1; a new one is unlocked with color + 1
            // stars and keeps amount 0.
            if (progress.levelHero[h] != 0) {
                r.amount = SoulStonesOfTier(r.color);
                progress.wallet.GrantStones(r.idHr, r.amount);
            } else {
                r.newHero = true;
                progress.levelHero[h] = 1;
                progress.levelStarHero[h] = r.color + 1;
            }
            break;
        }
    }
}

bool ValidDraw(int numberItem) {
    return numberItem == kDrawOne || numberItem == kDrawTen;
}

std::optional<std::vector<ChestReward>> PayAndDraw(Progress& progress, int numberItem, bool free) {
    // Checked before the price lookup, which the index would otherwise overrun.
    if (!ValidDraw(numberItem)) return std::nullopt;
    const int cost = price[static_cast<size_t>(numberItem)];
    if (!free && !progress.wallet.TryPay(Currency::Diamond, cost)) return std::nullopt;
    return DrawAndGrant(progress, numberItem);
}

}  // namespace

int TypeForRoll(int r) {
    if (r <= 59) return kTypeCoin;
    if (r <= 89) return kTypeHero;
    return kTypeDiamond;
}

int TierForRoll(int r) {
    if (r <= 59) return 0;
    if (r <= 79) return 1;
    return 2;
}

bool LowBandForRoll(int r) {
    return r <= 29;
}

// The type is rolled before the tier: rolls of 72 and 65 give a hero of tier 1.
ChestReward RandomAll() {
    ChestReward r;
    r.type = TypeForRoll(Random::Range(0, kRollRange));
    r.color = TierForRoll(Random::Range(0, kRollRange));
    return r;
}

int RandomHero() {
    int h = Random::Range(0, GameManager::kHeroCount);
    while (h == kHeroNeverDrawn) h = Random::Range(0, GameManager::kHeroCount);
    return h;
}

std::vector<ChestReward> DrawAndGrant(Progress& progress, int numberItem) {
    std::vector<ChestReward> out;
    if (!ValidDraw(numberItem)) return out;
    const int n = kDrawCount[static_cast<size_t>(numberItem)];
    for (int i = 0; i < n; ++i) {
        ChestReward r;
        if (numberItem == kDrawOne && progress.Tutorial == kTutorialChest) {
            r = {.type = kTypeHero, .color = 0};
            // Moved on before Grant runs, because Grant picks the tutorial hero by seeing this new
            // step.
            progress.Tutorial = kTutorialChestDone;
        } else if (numberItem == kDrawOne && progress.Tutorial == kTutorialOver) {
            r = {.type = kTypeHero, .color = 0};
        } else {
            r = RandomAll();
        }
        Grant(progress, r);
        out.push_back(r);
    }
    return out;
}

std::optional<std::vector<ChestReward>> OpenChest(Progress& progress, int idC) {
    // Only the single draw the tutorial points at is free; a free ten-draw would stay free for
    // as long as the tutorial waits on this step.
    const bool free = idC == kDrawOne && progress.Tutorial == kTutorialChest;
    return PayAndDraw(progress, idC, free);
}

std::optional<std::vector<ChestReward>> DrawAgain(Progress& progress, int numberItem) {
    return PayAndDraw(progress, numberItem, false);
}

std::string RewardText(const ChestReward& reward) {
    if (reward.type == kTypeHero) {
        // The range check guards the name lookup, as idHr is -1 until a hero is set.
        if (reward.newHero && reward.idHr >= 0 && reward.idHr < GameManager::kHeroCount)
            return GameManager::nameHr[static_cast<size_t>(reward.idHr)];
        return "Soul Gem x" + NumberText::Count(reward.amount);
    }
    return NumberText::Count(reward.amount);
}

// Takes two rolls, band then type. The upper bounds are exclusive, so kLowBandEnd is itself the
// first type of the high band.
int RandomItemType() {
    if (LowBandForRoll(Random::Range(0, kRollRange))) return Random::Range(0, kLowBandEnd);
    return Random::Range(kLowBandEnd, kHighBandEnd);
}

std::optional<std::vector<ItemController>> BuyItems(Progress& progress) {
    if (!progress.wallet.TryPay(Currency::Diamond, kItemPrice)) return std::nullopt;
    std::vector<ItemController> items;
    for (int i = 0; i < kItemCount; ++i) {
        // The counter is read before it is raised, so a purchase starting at 12 passes 12 to 17.
        const ItemController item = ItemController::Create(progress.countListItem, RandomItemType(), 1, 0);
        progress.ItemBags.push_back(item);
        Counter::Add(progress.countListItem, 1);
        items.push_back(item);
    }
    return items;
}

}  // namespace ChestRules
