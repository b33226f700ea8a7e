/*
 * Finds the current day and pays out its reward, working only on the progress passed in.
 */
#include "meta/signin/SignInRules.h"

#include "state/Progress.h"

namespace SignInRules {

// Counts unlocked days instead of looking for the last one, so the result is that day's index only
// while days unlock in order without gaps.
int CurrentDay(const Progress& progress) {
    int countPos = -1;
    for (int e : progress.BonusSignIn)
        if (e > kLocked) countPos += 1;
    return countPos;
}

bool Claim(Progress& progress, int countPos) {
    if (countPos < 0 || countPos >= GameManager::kSignInDays) return false;
    int& day = progress.BonusSignIn[static_cast<size_t>(countPos)];
    if (day != kClaimable) return false;
    const DayReward& r = kRewards[static_cast<size_t>(countPos)];
    switch (r.kind) {
        case DayReward::Kind::Coins:
            progress.wallet.Grant(Currency::Coin, r.amount);
            break;
        case DayReward::Kind::Diamonds:
            progress.wallet.Grant(Currency::Diamond, r.amount);
            break;
        case DayReward::Kind::Hero: {
            const size_t h = static_cast<size_t>(r.hero);
            // A hero already owned keeps level and stars and brings soul stones instead: the third
            // day gives hero 7 with 2 stars, or 14 stones.
            if (progress.levelHero[h] != 0) {
                progress.wallet.GrantStones(r.hero, r.stones);
            } else {
                progress.levelHero[h] = 1;
                progress.levelStarHero[h] = r.stars;
            }
            break;
        }
    }
    day = kClaimed;
    return true;
}

}  // namespace SignInRules
