#pragma once
// What the hero screens do, callable without building a panel (the campaign simulator
// plays the same operations the buttons call): level-up, evolve, soul stones to diamonds, skill
// upgrades and the battle team. Each reads and writes GameManager directly and answers with the
// notice the screen shows when it refuses.
#include <array>
#include <optional>

namespace HeroRules {

inline constexpr int kMaxLevel = 100;
inline constexpr int kMaxStars = 5;
inline constexpr int kMaxSkillLevel = 50;
/// Diamonds paid for each spare soul stone of a five-star hero.
inline constexpr int kDiamondsPerStone = 10;

/// Notice types the hero screens show (the notice catalogue's numbers).
enum Notice : int {
    kNoNotice = 0,
    kUpgradeCastle = 1,  // "Upgrade your castle first!"
    kMax = 4,            // "Max!"
    kNotEnoughCoins = 5,
    kNotEnoughStones = 7,
    kUpgradeHero = 8,  // "Upgrade your hero first!"
    kUnlockHero = 9,   // "Unlock this hero first!"
};

/// Soul stones that take hero h from s to s + 1 stars, by s (0..4; s = 0 is 0).
inline constexpr std::array<std::array<int, 5>, 11> maxStone{{
    {0, 7, 14, 70, 100},   // 1 "Elf"
    {0, 7, 14, 70, 100},   // 2 "Dwarf"
    {0, 7, 14, 100, 150},  // 3 "Hunter"
    {0, 7, 14, 80, 120},   // 4 "Aasimar"
    {0, 7, 14, 100, 150},  // 5 "Ukuhu"
    {0, 7, 14, 100, 150},  // 6 "Panda"
    {0, 7, 14, 100, 150},  // 7 "Destiny"
    {0, 7, 14, 70, 100},   // 8 "Eilfyra"
    {0, 7, 14, 70, 100},   // 9 "Eladrin"
    {0, 7, 14, 80, 120},   // 10 "Demon"
    {0, 7, 14, 80, 120},   // 11 "Dyrr"
}};

/// A hero index 0..10.
bool IsHero(int h);
/// A hero whose level is 0 (or less, from a bad save) is locked.
bool IsOwned(int h);
/// Stars clamped to 1..5, for tables indexed by stars - 1.
int Stars(int h);

// ---- Level-up and evolve ----------------------------------------------------------------------

/// Coins for hero h's next level (the BuyHeroRank row of level + 1); none at level 100 or
/// more, or when the row is missing (logged).
std::optional<int> LevelUpPrice(int h);

/// Raises hero h one level for its price. Refusals, in this order: "Max!" at level 100,
/// "Unlock this hero first!" when locked (or above 100), "Upgrade your castle first!" when the
/// level has reached the castle's, "Not enough coins!".
Notice LevelUp(int h);

/// Soul stones for hero h's next star; 0 at five stars.
int PriceStone(int h);

enum class EvolveResult { Refused, Evolved, StonesToDiamonds };
struct EvolveOutcome {
    EvolveResult result = EvolveResult::Refused;
    Notice notice = kNoNotice;  // set when refused
};
/// Adds a star for the soul stones it needs; a five-star hero instead turns every soul stone
/// into 10 diamonds (0 stones pay nothing).
EvolveOutcome Evolve(int h);

// ---- Skills -----------------------------------------------------------------------------------

/// Skills can be raised up to half the hero's level: levelHero / 2.
int LevelCanUpgrade(int h);
/// Skill i (0..2) unlocks at 1, 3 and 5 stars.
bool SkillUnlocked(int h, int skill);
/// Current level of skill i (0..2) of hero h.
int SkillLevel(int h, int skill);
/// Coins to raise skill i from `level` by one; none at level 50 or more, or without a row.
std::optional<int> SkillPrice(int skill, int level);

/// Raises skill i of hero h by one when it is below `levelCanUpgrade` (fixed when the panel
/// opened) and the coins suffice. Refusals: "Not enough coins!", "Upgrade your hero first!";
/// a locked skill (its button is disabled) changes nothing and shows no notice.
struct SkillUpgrade {
    bool raised = false;
    Notice notice = kNoNotice;  // set when refused
};
SkillUpgrade UpgradeSkill(int h, int skill, int levelCanUpgrade);

// ---- Battle team ------------------------------------------------------------------------------

enum class PickResult { Removed, Added, Full };
struct PickOutcome {
    PickResult result = PickResult::Full;
    int slot = -1;  // the slot changed
};
/// A tap on hero idbtn's card: takes it out of its slot if it is in the team, otherwise puts
/// it into the first free slot; a full team changes nothing. Ownership is not tested here (a
/// locked hero's card cannot be tapped).
PickOutcome PickHero(int idbtn);
/// Empties team slot 0..3; returns the hero it held, or -1.
int UnpickSlot(int slot);
/// True when hero h holds one of the four team slots.
bool InTeam(int h);

}  // namespace HeroRules
