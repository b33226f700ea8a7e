#pragma once
// The simulated player's spending between battles: a greedy buyer that only ever calls the rule
// functions the panels' buttons call (CastleRules, HeroRules, TalentRules, TotemRules), so a
// refused purchase is refused exactly as in the game.
//
// The default policy, in order, repeated until nothing more can be bought:
//  1. Evolve every hero whose soul stones pay for its next star (a five-star hero's spare stones
//     turn into diamonds, as the evolve button does).
//  2. Equipment: each team hero's slot wears the best free item that fits (higher band, then
//     higher level), when it beats what the slot holds.
//  3. Coins: of the castle's next level, each team hero's next level, each open skill of a
//     team hero and a coin upgrade of the team's lowest worn item (with the five least worth
//     free items as sacrifices), buy the affordable one with the lowest price / weight. Hero
//     levels are bounded by the castle, skills by half the hero's level, the castle by the
//     stages passed.
//  4. Stars: the open talent with the lowest price, the first branch first on a tie.
//  5. Diamonds above the reserve: chest draws (ten at once when they pay for it, else one), then
//     with what is left below a draw's price the totem with the lowest level.
// The team is then the four owned heroes with the most stars, then the highest level.
// Battles: the next stage; once the Dragon island is open (30 stages passed) also one Dragon
// step a day; after the last stage only Dragon steps. A lost battle is tried again after
// spending.
//
// --policy FILE is a JSON object overriding any of the weights below, e.g.
//   {"castle": 1.5, "heroLevel": 1.0, "skill": 0.4, "diamondReserve": 200}
#include <string>

struct SpendPolicy {
    double castle = 1.5;     // weight of the castle's next level
    double heroLevel = 1.0;  // weight of a team hero's next level
    double skill = 0.5;      // weight of a skill level
    bool totems = true;      // raise totems with spare diamonds
    int diamondReserve = 0;  // diamonds never spent on totems
    bool evolve = true;      // evolve heroes as soon as the stones allow
    bool talents = true;     // spend stars on talents
    bool equip = true;       // wear the best free items on the team
    double itemUpgrade = 1;  // weight of a coin upgrade of a worn item (five spare items sacrificed)
    bool chests = true;      // diamonds above the reserve go to chest draws before totems
    int dragonPerDay = 1;    // Dragon island tries a day while stages are left (from stage 30 on)
};

/// What the spender bought over a campaign.
struct SpendTotals {
    int castleLevels = 0, heroLevels = 0, evolutions = 0, skillLevels = 0, talents = 0, totems = 0;
    int equips = 0, itemAttempts = 0, itemUpgrades = 0, chestDraws = 0, heroesUnlocked = 0;
    long long coins = 0, diamonds = 0, stars = 0;
};

namespace Spender {
/// Reads a policy file over the defaults; false with a one-line error (unknown key, wrong type).
bool LoadPolicy(const std::string& path, SpendPolicy& policy, std::string& error);
/// Spends by the policy until nothing more can be bought.
void SpendAll(const SpendPolicy& policy, SpendTotals& totals);
/// Puts the four strongest owned heroes into the battle team, through the team panel's picks.
void PickTeam();
/// What the spender must never break, as one line ("" when all holds): no counter of progress
/// below zero, no item in two slots, isUse 1 exactly for the items a slot holds.
std::string CheckState();
/// "hero:level:stars" for each filled team slot, joined by '|'.
std::string TeamText();
}  // namespace Spender
