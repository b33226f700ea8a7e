/*
 * Keeps the rules for levels, prices and effects of the talents, apart from any panel. Reads of a
 * level go through Level, which limits index and value, and Cost, Value, UpgradeText and Buy build
 * on it.
 */
#include "meta/talent/TalentRules.h"

#include <algorithm>

#include "engine/ui/NumberText.h"
#include "state/Counter.h"
#include "state/Progress.h"

namespace TalentRules {

namespace {
bool InRange(int i) {
    return i >= 0 && i < kCount;
}
}  // namespace

int Level(const Progress& progress, int i) {
    if (!InRange(i)) return 0;
    return std::clamp(progress.levelTalent[i], 0, kMaxLevel);
}

bool IsAvailable(const Progress& progress, int i) {
    if (!InRange(i)) return false;
    // Talent 5 needs a level in talent 4, while talent 4 is a root and open at once. i - 1 never
    // leaves the branch, as position 0 is handled first.
    return i % kBranchSize == 0 || Level(progress, i - 1) >= 1;
}

int Cost(const Progress& progress, int i) {
    // At level 5 this still gives 7, so callers test for the maximum first.
    return Level(progress, i) + 2;
}

int Value(const Progress& progress, int i) {
    if (!InRange(i)) return 0;
    return GameManager::InfoTalent[i][Level(progress, i)];
}

std::string Description(const Progress& progress, int i) {
    if (!InRange(i)) return {};
    std::string text = desSkillTree[i];
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(Value(progress, i)));
    return text;
}

std::string UpgradeText(const Progress& progress, int i) {
    if (Level(progress, i) >= kMaxLevel) return "MAX LEVEL";
    return "UPGRADE " + NumberText::Count(Cost(progress, i));
}

BuyResult Buy(Progress& progress, int i) {
    if (!InRange(i) || Level(progress, i) >= kMaxLevel || !IsAvailable(progress, i))
        return BuyResult::Refused;
    if (!progress.wallet.TryPay(Currency::Star, Cost(progress, i))) return BuyResult::NotEnoughStars;
    // The price is taken before the level rises: from level 2 it costs 4 stars to reach 3. Writing
    // Level() + 1 also replaces a stored value outside 0..5.
    progress.levelTalent[i] = Level(progress, i) + 1;
    return BuyResult::Bought;
}

std::optional<Notice> NoticeFor(BuyResult result) {
    if (result == BuyResult::NotEnoughStars) return Notice::NotEnoughStars;
    return std::nullopt;
}

int StarsEarned(const Progress& progress) {
    const int passed = std::clamp(progress.key_stage, 0, GameManager::kNormalStages);
    int sum = 0;
    for (int j = 0; j < passed; ++j) Counter::Add(sum, progress.key_star[j]);
    return sum;
}

void Reset(Progress& progress) {
    progress.levelTalent.fill(0);
    progress.wallet.ResetStars(StarsEarned(progress));
}

}  // namespace TalentRules
