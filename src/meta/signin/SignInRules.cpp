#include "meta/signin/SignInRules.h"

#include "state/Counter.h"

namespace SignInRules {

int CurrentDay() {
    int countPos = -1;
    for (int e : GameManager::BonusSignIn)
        if (e > kLocked) countPos += 1;
    return countPos;
}

bool Claim(int countPos) {
    if (countPos < 0 || countPos >= GameManager::kSignInDays) return false;
    int& day = GameManager::BonusSignIn[static_cast<size_t>(countPos)];
    if (day != kClaimable) return false;
    const DayReward& r = kRewards[static_cast<size_t>(countPos)];
    switch (r.kind) {
        case DayReward::Kind::Coins:
            Counter::Add(GameManager::totalCoin, r.amount);
            break;
        case DayReward::Kind::Diamonds:
            Counter::Add(GameManager::totalDiamond, r.amount);
            break;
        case DayReward::Kind::Hero: {
            const size_t h = static_cast<size_t>(r.hero);
            if (GameManager::levelHero[h] != 0) {
                Counter::Add(GameManager::soulStone[h], r.stones);
            } else {
                GameManager::levelHero[h] = 1;
                GameManager::levelStarHero[h] = r.stars;
            }
            break;
        }
    }
    day = kClaimed;
    return true;
}

}  // namespace SignInRules
