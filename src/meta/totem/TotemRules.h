#pragma once
// The six totems, raised from level 1 to 5 with diamonds: the next level costs 50 x level
// (50, 100, 150, 200). The panel's button and the campaign simulator call the same Raise() on the
// progress they play.
#include <optional>
#include <string>

#include "battle/SystemStartController.h"
#include "services/Notice.h"
#include "state/GameManager.h"

struct Progress;

namespace TotemRules {

inline constexpr int kCount = GameManager::kTotemCount;
inline constexpr int kMaxLevel = 5;
inline constexpr int kPricePerLevel = 50;

/// The description prefixes are the battle's start panel's own.
inline constexpr const auto& destotem = SystemStartController::desTotem;

/// levelTotem[t] read within 1..5 (a damaged save must not read past the bonus table).
int Level(const Progress& progress, int t);
/// Diamonds for the next level, or none at level 5.
std::optional<int> Price(const Progress& progress, int t);
/// The bonus in percent at the current level.
int Percent(const Progress& progress, int t);

/// destotem + percent + "%".
std::string Description(const Progress& progress, int t);
/// "Lv:" + level.
std::string LevelText(const Progress& progress, int t);
/// The price, or "Max level".
std::string PriceText(const Progress& progress, int t);

enum class RaiseResult {
    Raised,
    MaxLevel,  // only the button sound
    NotEnoughDiamonds,
};
/// Raises totem t one level, paying its price in diamonds in the same step.
RaiseResult Raise(Progress& progress, int t);
/// The notice a refused raise shows, if any.
std::optional<Notice> NoticeFor(RaiseResult result);

}  // namespace TotemRules
