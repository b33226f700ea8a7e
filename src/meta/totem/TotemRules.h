#pragma once
// The six totems, raised from level 1 to 5 with diamonds: the next level costs 50 x level
// (50, 100, 150, 200). The panel's button and the campaign simulator call the same Raise();
// everything here reads and writes GameManager only.
#include <optional>
#include <string>

#include "battle/SystemStartController.h"
#include "state/GameManager.h"

namespace TotemRules {

inline constexpr int kCount = GameManager::kTotemCount;
inline constexpr int kMaxLevel = 5;
inline constexpr int kPricePerLevel = 50;

/// The description prefixes are the battle's start panel's own.
inline constexpr const auto& destotem = SystemStartController::desTotem;

/// levelTotem[t] read within 1..5 (a damaged save must not read past the bonus table).
int Level(int t);
/// Diamonds for the next level, or none at level 5.
std::optional<int> Price(int t);
/// The bonus in percent at the current level.
int Percent(int t);

/// destotem + percent + "%".
std::string Description(int t);
/// "Lv:" + level.
std::string LevelText(int t);
/// The price, or "Max level".
std::string PriceText(int t);

enum class RaiseResult {
    Raised,
    MaxLevel,           // only the button sound
    NotEnoughDiamonds,  // notice type 6
};
/// Raises totem t one level, paying its price from totalDiamond in the same step.
RaiseResult Raise(int t);

}  // namespace TotemRules
