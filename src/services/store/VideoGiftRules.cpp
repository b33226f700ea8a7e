#include "services/store/VideoGiftRules.h"

#include "engine/time/Random.h"
#include "services/GiftReward.h"
#include "state/GameManager.h"

namespace VideoGiftRules {

void Draw(std::vector<int>& listTam) {
    listTam.clear();
    if (Random::Range(0, 10) > 4) {
        GameManager::BonusGift = 1;
        return;
    }
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        if (GameManager::levelHero[h] > 0) listTam.push_back(h);
    if (listTam.empty()) {
        GameManager::BonusGift = 1;
        return;
    }
    GameManager::BonusGift = 0;
    GiftReward::typeSoul = listTam[Random::Range(0, static_cast<int>(listTam.size()))];
}

}  // namespace VideoGiftRules
