/*
 * Picks the next video gift and leaves the choice in progress and GiftReward for a later payment,
 * falling back to diamonds when no hero qualifies.
 */
#include "services/store/VideoGiftRules.h"

#include "engine/time/Random.h"
#include "services/GiftReward.h"
#include "state/Progress.h"

namespace VideoGiftRules {

void Draw(Progress& progress, std::vector<int>& listTam) {
    listTam.clear();
    if (Random::Range(0, 10) > 4) {
        progress.BonusGift = 1;
        return;
    }
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        if (progress.levelHero[h] > 0) listTam.push_back(h);
    if (listTam.empty()) {
        progress.BonusGift = 1;
        return;
    }
    progress.BonusGift = 0;
    // The upper bound is exclusive, so the drawn position stays inside the list.
    GiftReward::typeSoul = listTam[Random::Range(0, static_cast<int>(listTam.size()))];
}

}  // namespace VideoGiftRules
