#include "meta/chest/ChestRules.h"

#include "engine/time/Random.h"
#include "engine/ui/NumberText.h"
#include "state/Counter.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace ChestRules {

namespace {

constexpr int kRollRange = 100;
constexpr int kLowBandEnd = 11;   // types 0..10
constexpr int kHighBandEnd = 19;  // types 11..18

void Grant(ChestReward& r) {
    const size_t c = static_cast<size_t>(r.color);
    switch (r.type) {
        case kTypeCoin:
            r.amount = numberCoin[c];
            Counter::Add(GameManager::totalCoin, r.amount);
            break;
        case kTypeDiamond:
            r.amount = numberDiamond[c];
            Counter::Add(GameManager::totalDiamond, r.amount);
            break;
        default: {
            if (GameManager::Tutorial == kTutorialChestDone) {
                r.idHr = kTutorialHero;
            } else if (GameManager::Tutorial == kTutorialOver) {
                r.idHr = kFirstHeroAfterTutorial;
                GameManager::Tutorial = kTutorialRewarded;
            } else {
                r.idHr = RandomHero();
            }
            const size_t h = static_cast<size_t>(r.idHr);
            if (GameManager::levelHero[h] != 0) {
                r.amount = SoulStonesOfTier(r.color);
                Counter::Add(GameManager::soulStone[h], r.amount);
            } else {
                r.newHero = true;
                GameManager::levelHero[h] = 1;
                GameManager::levelStarHero[h] = r.color + 1;
            }
            break;
        }
    }
}

bool ValidDraw(int numberItem) {
    return numberItem == kDrawOne || numberItem == kDrawTen;
}

std::optional<std::vector<ChestReward>> PayAndDraw(int numberItem, bool free) {
    if (!ValidDraw(numberItem)) return std::nullopt;
    const int cost = price[static_cast<size_t>(numberItem)];
    if (!free) {
        if (GameManager::totalDiamond < cost) return std::nullopt;
        GameManager::totalDiamond -= cost;
    }
    return DrawAndGrant(numberItem);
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

std::vector<ChestReward> DrawAndGrant(int numberItem) {
    std::vector<ChestReward> out;
    if (!ValidDraw(numberItem)) return out;
    const int n = kDrawCount[static_cast<size_t>(numberItem)];
    for (int i = 0; i < n; ++i) {
        ChestReward r;
        if (numberItem == kDrawOne && GameManager::Tutorial == kTutorialChest) {
            r = {.type = kTypeHero, .color = 0};
            GameManager::Tutorial = kTutorialChestDone;
        } else if (numberItem == kDrawOne && GameManager::Tutorial == kTutorialOver) {
            r = {.type = kTypeHero, .color = 0};
        } else {
            r = RandomAll();
        }
        Grant(r);
        out.push_back(r);
    }
    return out;
}

std::optional<std::vector<ChestReward>> OpenChest(int idC) {
    // Only the single draw the tutorial points at is free; a free ten-draw would stay free for
    // as long as the tutorial waits on this step.
    const bool free = idC == kDrawOne && GameManager::Tutorial == kTutorialChest;
    return PayAndDraw(idC, free);
}

std::optional<std::vector<ChestReward>> DrawAgain(int numberItem) {
    return PayAndDraw(numberItem, false);
}

std::string RewardText(const ChestReward& reward) {
    if (reward.type == kTypeHero) {
        if (reward.newHero && reward.idHr >= 0 && reward.idHr < GameManager::kHeroCount)
            return GameManager::nameHr[static_cast<size_t>(reward.idHr)];
        return "Soul Gem x" + NumberText::Count(reward.amount);
    }
    return NumberText::Count(reward.amount);
}

int RandomItemType() {
    if (LowBandForRoll(Random::Range(0, kRollRange))) return Random::Range(0, kLowBandEnd);
    return Random::Range(kLowBandEnd, kHighBandEnd);
}

std::optional<std::vector<ItemController>> BuyItems() {
    if (GameManager::totalDiamond < kItemPrice) return std::nullopt;
    GameManager::totalDiamond -= kItemPrice;
    std::vector<ItemController> items;
    for (int i = 0; i < kItemCount; ++i) {
        const ItemController item =
            ItemController::Create(GameManager::countListItem, RandomItemType(), 1, 0);
        DataController::ItemBags.push_back(item);
        Counter::Add(GameManager::countListItem, 1);
        items.push_back(item);
    }
    return items;
}

}  // namespace ChestRules
