/*
 * Works out what the castle panel shows and whether the castle may grow. Info fetches the grade
 * rows of the current and the next level, Texts turns them into strings, and Upgrade makes the
 * actual change to the progress. All of them take their data as parameters and touch no panel.
 */
#include "meta/castle/CastleRules.h"

#include "data/DataService.h"
#include "engine/core/Log.h"
#include "engine/ui/NumberText.h"
#include "state/Progress.h"

namespace CastleRules {

// Names each result instead of using a default, so that a compiler can warn when a new one is
// added. A missing grade gives no notice, as Upgrade has already logged it.
std::optional<Notice> NoticeFor(UpgradeResult result) {
    switch (result) {
        case UpgradeResult::LockedByStage:
            return Notice::CastleLockedByStage;
        case UpgradeResult::NotEnoughCoins:
            return Notice::NotEnoughCoins;
        case UpgradeResult::Upgraded:
        case UpgradeResult::MaxLevel:
        case UpgradeResult::MissingGrade:
            break;
    }
    return std::nullopt;
}

// At level 99 the next row is that of level 100 and its gold is the price. At level 100 both rows
// are the same one and the price stays 0.
std::optional<CastleInfo> Info(int levelCastle, const DataService& ds) {
    std::optional<TownGrade> now = ds.GetTownGradeAtLevel(levelCastle);
    if (!now) {
        Log::Warn("Castle: no TownGrade row for level {}", levelCastle);
        return std::nullopt;
    }
    CastleInfo info;
    info.now = *now;
    info.isMax = levelCastle >= kMaxLevel;
    if (info.isMax) {
        info.after = ds.GetTownGradeAtLevel(kMaxLevel).value_or(*now);
        return info;
    }
    std::optional<TownGrade> after = ds.GetTownGradeAtLevel(levelCastle + 1);
    if (!after) {
        // Without the next row there is no price: the castle shows as finished rather than free.
        Log::Warn("Castle: no TownGrade row for level {}", levelCastle + 1);
        info.after = *now;
        info.isMax = true;
        return info;
    }
    info.after = *after;
    info.price = after->gold;
    return info;
}

std::optional<CastleTexts> Texts(const Progress& progress, const DataService& data) {
    const int levelCastle = progress.levelCastle;
    const std::optional<CastleInfo> info = Info(levelCastle, data);
    if (!info) return std::nullopt;
    CastleTexts t;
    t.level = "Lv:" + std::to_string(levelCastle);
    const TownGrade& a = info->now;
    const TownGrade& b = info->after;
    t.info = {NumberText::Count(a.attack), NumberText::Count(a.defense), NumberText::Count(a.maxhp)};
    // Gains are the differences between the two rows, so the top level, where both are equal,
    // yields "+0" three times.
    t.increase = {"+" + NumberText::Count(b.attack - a.attack),
                  "+" + NumberText::Count(b.defense - a.defense), "+" + NumberText::Count(b.maxhp - a.maxhp)};
    t.nextShown = levelCastle < kMaxLevel;
    t.price = t.nextShown ? NumberText::Count(info->price) : "Max level";
    return t;
}

// Tests everything that costs nothing first and pays last, so a refusal for level, stage or a
// missing row takes no coins.
UpgradeResult Upgrade(Progress& progress, const DataService& data) {
    int& level = progress.levelCastle;
    if (level >= kMaxLevel) return UpgradeResult::MaxLevel;
    // With key_stage 10 the limit is 14: a castle at level 13 may still rise to 14, and one at 14
    // is refused.
    if (level >= progress.key_stage + kLeadOverStages) return UpgradeResult::LockedByStage;
    const std::optional<TownGrade> next = data.GetTownGradeAtLevel(level + 1);
    if (!next) {
        Log::Warn("Castle: no TownGrade row for level {}; the upgrade is refused", level + 1);
        return UpgradeResult::MissingGrade;
    }
    if (!progress.wallet.TryPay(Currency::Coin, next->gold)) return UpgradeResult::NotEnoughCoins;
    // level is a reference into progress, so this line changes the player's castle itself.
    level += 1;
    return UpgradeResult::Upgraded;
}

}  // namespace CastleRules
