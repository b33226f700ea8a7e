#pragma once
// What the hero screens do, callable without building a panel (the campaign simulator
// plays the same operations the buttons call): level-up, evolve, soul stones to diamonds, skill
// upgrades and the battle team, each on the progress (and game database) it is given. A refusal
// is a result of its own; NoticeFor says which notice, if any, the screen shows for it.
#include <array>
#include <optional>

#include "services/Notice.h"

class DataService;
struct Progress;

namespace HeroRules {

inline constexpr int kMaxLevel = 100;
inline constexpr int kMaxStars = 5;
inline constexpr int kMaxSkillLevel = 50;
/// Diamonds paid for each spare soul stone of a five-star hero.
inline constexpr int kDiamondsPerStone = 10;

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
bool IsOwned(const Progress& progress, int h);
/// Stars clamped to 1..5, for tables indexed by stars - 1.
int Stars(const Progress& progress, int h);

// ---- Level-up and evolve ----------------------------------------------------------------------

/// Coins for hero h's next level (the BuyHeroRank row of level + 1); none at level 100 or
/// more, or when the row is missing (logged).
std::optional<int> LevelUpPrice(const Progress& progress, const DataService& data, int h);

enum class LevelUpResult {
    LevelledUp,
    MaxLevel,        // "Max!"
    Locked,          // "Unlock this hero first!" (also a level above 100)
    CastleFirst,     // "Upgrade your castle first!"
    NotEnoughCoins,  // "Not enough coins!"
    MissingPrice,    // the game database has no price row: logged, no notice
};
/// Raises hero h one level for its price. Refusals, in this order: level 100, locked (or above
/// 100), the level has reached the castle's, no price row, too few coins.
LevelUpResult LevelUp(Progress& progress, const DataService& data, int h);
std::optional<Notice> NoticeFor(LevelUpResult result);

/// Soul stones for hero h's next star; 0 at five stars.
int PriceStone(const Progress& progress, int h);

enum class EvolveResult {
    Evolved,
    StonesToDiamonds,
    Locked,           // "Unlock this hero first!"
    NotEnoughStones,  // "Not enough soul stones!"
};
/// Adds a star for the soul stones it needs; a five-star hero instead turns every soul stone
/// into 10 diamonds (0 stones pay nothing).
EvolveResult Evolve(Progress& progress, int h);
std::optional<Notice> NoticeFor(EvolveResult result);

// ---- Skills -----------------------------------------------------------------------------------

/// Skills can be raised up to half the hero's level: levelHero / 2.
int LevelCanUpgrade(const Progress& progress, int h);
/// Skill i (0..2) unlocks at 1, 3 and 5 stars.
bool SkillUnlocked(const Progress& progress, int h, int skill);
/// Current level of skill i (0..2) of hero h.
int SkillLevel(const Progress& progress, int h, int skill);
/// Coins to raise skill i from `level` by one; none at level 50 or more, or without a row
/// (logged).
std::optional<int> SkillPrice(const DataService& data, int skill, int level);

enum class SkillResult {
    Raised,
    SkillLocked,     // its button is disabled: nothing changes, no notice
    HeroFirst,       // "Upgrade your hero first!"
    NotEnoughCoins,  // "Not enough coins!"
    MissingPrice,    // no price row (or level 50): logged, no notice
};
/// Raises skill i of hero h by one when it is below `levelCanUpgrade` (fixed when the panel
/// opened) and the coins suffice.
SkillResult UpgradeSkill(Progress& progress, const DataService& data, int h, int skill, int levelCanUpgrade);
std::optional<Notice> NoticeFor(SkillResult result);

// ---- Battle team ------------------------------------------------------------------------------

enum class PickResult { Removed, Added, Full };
struct PickOutcome {
    PickResult result = PickResult::Full;
    int slot = -1;  // the slot changed
};
/// A tap on hero idbtn's card: takes it out of its slot if it is in the team, otherwise puts
/// it into the first free slot; a full team changes nothing. Ownership is not tested here (a
/// locked hero's card cannot be tapped).
PickOutcome PickHero(Progress& progress, int idbtn);
/// Empties team slot 0..3; returns the hero it held, or -1.
int UnpickSlot(Progress& progress, int slot);
/// True when hero h holds one of the four team slots.
bool InTeam(const Progress& progress, int h);

}  // namespace HeroRules
