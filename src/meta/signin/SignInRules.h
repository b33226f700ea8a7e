#pragma once
// The 14-day sign-in calendar (the progress's BonusSignIn: 0 locked, 1 claimable, 2 claimed),
// callable without the panel. The map's daily refresh unlocks the days; these read and claim.
#include <array>

#include "state/GameManager.h"

struct Progress;

namespace SignInRules {

inline constexpr int kLocked = 0;
inline constexpr int kClaimable = 1;
inline constexpr int kClaimed = 2;

/// One day's reward: coins, diamonds, or hero index `hero` (unlocked with `stars`, or `stones` soul
/// stones when already owned).
struct DayReward {
    enum class Kind { Coins, Diamonds, Hero } kind = Kind::Coins;
    int amount = 0;  // coins or diamonds
    int hero = -1;
    int stars = 0;
    int stones = 0;
};
inline constexpr std::array<DayReward, GameManager::kSignInDays> kRewards{{
    {DayReward::Kind::Coins, 5000},
    {DayReward::Kind::Coins, 20000},
    {DayReward::Kind::Hero, 0, 7, 2, 14},
    {DayReward::Kind::Diamonds, 200},
    {DayReward::Kind::Diamonds, 300},
    {DayReward::Kind::Coins, 50000},
    {DayReward::Kind::Hero, 0, 4, 3, 21},
    {DayReward::Kind::Coins, 100000},
    {DayReward::Kind::Diamonds, 500},
    {DayReward::Kind::Coins, 300000},
    {DayReward::Kind::Hero, 0, 9, 4, 28},
    {DayReward::Kind::Coins, 500000},
    {DayReward::Kind::Diamonds, 1000},
    {DayReward::Kind::Hero, 0, 6, 5, 35},
}};

/// `countPos`: the number of days above 0, less one; -1 when every day is locked.
int CurrentDay(const Progress& progress);

/// Claims day `countPos` if it is claimable: grants its reward and marks it 2. False (nothing
/// changes) for a locked or claimed day or a day out of range.
bool Claim(Progress& progress, int countPos);

}  // namespace SignInRules
