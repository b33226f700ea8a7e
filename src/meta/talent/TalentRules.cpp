#include "meta/talent/TalentRules.h"

#include <algorithm>

#include "engine/ui/NumberText.h"
#include "state/Counter.h"

namespace TalentRules {

namespace {
bool InRange(int i) {
    return i >= 0 && i < kCount;
}
}  // namespace

int Level(int i) {
    if (!InRange(i)) return 0;
    return std::clamp(GameManager::levelTalent[i], 0, kMaxLevel);
}

bool IsAvailable(int i) {
    if (!InRange(i)) return false;
    return i % kBranchSize == 0 || Level(i - 1) >= 1;
}

int Cost(int i) {
    return Level(i) + 2;
}

int Value(int i) {
    if (!InRange(i)) return 0;
    return GameManager::InfoTalent[i][Level(i)];
}

std::string Description(int i) {
    if (!InRange(i)) return {};
    std::string text = desSkillTree[i];
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(Value(i)));
    return text;
}

std::string UpgradeText(int i) {
    if (Level(i) >= kMaxLevel) return "MAX LEVEL";
    return "UPGRADE " + NumberText::Count(Cost(i));
}

BuyResult Buy(int i) {
    if (!InRange(i) || Level(i) >= kMaxLevel || !IsAvailable(i)) return BuyResult::Refused;
    const int cost = Cost(i);
    if (GameManager::totalStars < cost) return BuyResult::NotEnoughStars;
    GameManager::totalStars -= cost;
    GameManager::levelTalent[i] = Level(i) + 1;
    return BuyResult::Bought;
}

int StarsEarned() {
    const int passed = std::clamp(GameManager::key_stage, 0, GameManager::kNormalStages);
    int sum = 0;
    for (int j = 0; j < passed; ++j) Counter::Add(sum, GameManager::key_star[j]);
    return sum;
}

void Reset() {
    GameManager::levelTalent.fill(0);
    GameManager::totalStars = StarsEarned();
}

}  // namespace TalentRules
