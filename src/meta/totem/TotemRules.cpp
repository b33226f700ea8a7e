/*
 * Derives a totem's level, price, bonus and texts from the progress it is given, and raises the
 * level for diamonds. The reading functions all go through Level(), so they agree on one clamped
 * value. Raise() is the one function here that changes the progress.
 */
#include "meta/totem/TotemRules.h"

#include <algorithm>

#include "engine/ui/NumberText.h"
#include "state/Progress.h"

namespace TotemRules {

namespace {
bool InRange(int t) {
    return t >= 0 && t < kCount;
}
}  // namespace

int Level(const Progress& progress, int t) {
    if (!InRange(t)) return 1;
    return std::clamp(progress.levelTotem[t], 1, kMaxLevel);
}

std::optional<int> Price(const Progress& progress, int t) {
    const int level = Level(progress, t);
    if (level >= kMaxLevel) return std::nullopt;
    return kPricePerLevel * level;
}

int Percent(const Progress& progress, int t) {
    if (!InRange(t)) return 0;
    // Levels count from 1 and the table's columns from 0, so level 5 reads column 4.
    return GameManager::InfoTotem[t][Level(progress, t) - 1];
}

std::string Description(const Progress& progress, int t) {
    if (!InRange(t)) return {};
    return std::string(destotem[t]) + std::to_string(Percent(progress, t)) + "%";
}

std::string LevelText(const Progress& progress, int t) {
    return "Lv:" + std::to_string(Level(progress, t));
}

std::string PriceText(const Progress& progress, int t) {
    const std::optional<int> price = Price(progress, t);
    return price ? NumberText::Count(*price) : "Max level";
}

RaiseResult Raise(Progress& progress, int t) {
    const std::optional<int> price = Price(progress, t);
    // The range test is needed beside the price: a bad index reads as level 1 and would be priced
    // at 50.
    if (!InRange(t) || !price) return RaiseResult::MaxLevel;
    if (!progress.wallet.TryPay(Currency::Diamond, *price)) return RaiseResult::NotEnoughDiamonds;
    // Reached only after the payment succeeded, so a refused raise leaves the level alone.
    progress.levelTotem[t] = Level(progress, t) + 1;
    return RaiseResult::Raised;
}

std::optional<Notice> NoticeFor(RaiseResult result) {
    if (result == RaiseResult::NotEnoughDiamonds) return Notice::NotEnoughDiamonds;
    return std::nullopt;
}

}  // namespace TotemRules
