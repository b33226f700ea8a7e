#pragma once
// The castle's growth: level 1 to 100, one level at a time for the coins of the next grade row,
// never more than four levels ahead of the stages passed. The panel's button and the campaign
// simulator both call Upgrade() with the progress and game database they play on; the texts are
// computed here so they can be checked without building the panel.
#include <array>
#include <optional>
#include <string>

#include "data/TableRecords.h"
#include "services/Notice.h"

class DataService;
struct Progress;

namespace CastleRules {

inline constexpr int kMaxLevel = 100;
/// How many levels the castle may stand ahead of key_stage.
inline constexpr int kLeadOverStages = 4;

/// The castle may grow now: below the top level and below key_stage + 4. This is also the
/// condition of the map's red marker on the castle button.
constexpr bool CanGrow(int levelCastle, int key_stage) {
    return levelCastle < kMaxLevel && levelCastle < key_stage + kLeadOverStages;
}

enum class UpgradeResult {
    Upgraded,
    MaxLevel,  // level 100: nothing happens
    LockedByStage,
    NotEnoughCoins,
    MissingGrade,  // the game database has no row for the next level: logged, nothing happens
};

/// The notice a refused upgrade shows, if any.
std::optional<Notice> NoticeFor(UpgradeResult result);

/// The grade rows the panel shows for a castle level.
struct CastleInfo {
    TownGrade now;
    TownGrade after;  // the next level's row; the level-100 row at the top
    int price = 0;    // coins for the next level; 0 at the top
    bool isMax = false;
};
/// Reads both rows from the game database; none if the current level's row is missing.
std::optional<CastleInfo> Info(int levelCastle, const DataService& data);

/// Everything the panel writes into its texts for the progress's levelCastle.
struct CastleTexts {
    std::string level;                    // "Lv:" + level
    std::array<std::string, 3> info;      // attack, defence, hit points now
    std::array<std::string, 3> increase;  // "+" gain of each at the next level ("+0" at the top)
    std::string price;                    // the price, or "Max level"
    bool nextShown = true;                // the next-level part, hidden at the top
};
/// None when the game database has no row for the current level.
std::optional<CastleTexts> Texts(const Progress& progress, const DataService& data);

/// One press of the upgrade button: on success pays the next grade's gold and raises
/// levelCastle by one, in the same step.
UpgradeResult Upgrade(Progress& progress, const DataService& data);

}  // namespace CastleRules
