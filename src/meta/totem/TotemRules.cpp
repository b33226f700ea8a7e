#include "meta/totem/TotemRules.h"
#include "engine/ui/NumberText.h"

#include <algorithm>

namespace TotemRules {

namespace {
bool InRange(int t) {
    return t >= 0 && t < kCount;
}
}  // namespace

int Level(int t) {
    if (!InRange(t)) return 1;
    return std::clamp(GameManager::levelTotem[t], 1, kMaxLevel);
}

std::optional<int> Price(int t) {
    const int level = Level(t);
    if (level >= kMaxLevel) return std::nullopt;
    return kPricePerLevel * level;
}

int Percent(int t) {
    if (!InRange(t)) return 0;
    return GameManager::InfoTotem[t][Level(t) - 1];
}

std::string Description(int t) {
    if (!InRange(t)) return {};
    return std::string(destotem[t]) + std::to_string(Percent(t)) + "%";
}

std::string LevelText(int t) {
    return "Lv:" + std::to_string(Level(t));
}

std::string PriceText(int t) {
    const std::optional<int> price = Price(t);
    return price ? NumberText::Count(*price) : "Max level";
}

RaiseResult Raise(int t) {
    const std::optional<int> price = Price(t);
    if (!InRange(t) || !price) return RaiseResult::MaxLevel;
    if (GameManager::totalDiamond < *price) return RaiseResult::NotEnoughDiamonds;
    GameManager::totalDiamond -= *price;
    GameManager::levelTotem[t] = Level(t) + 1;
    return RaiseResult::Raised;
}

}  // namespace TotemRules
