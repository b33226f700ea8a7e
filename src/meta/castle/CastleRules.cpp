#include "meta/castle/CastleRules.h"

#include "data/ReadDataController.h"
#include "engine/core/Log.h"
#include "engine/ui/NumberText.h"
#include "state/GameManager.h"

namespace CastleRules {

int NoticeFor(UpgradeResult result) {
    switch (result) {
        case UpgradeResult::LockedByStage:
            return 0;
        case UpgradeResult::NotEnoughCoins:
            return 5;
        default:
            return -1;
    }
}

std::optional<CastleInfo> Info(int levelCastle) {
    DataService& ds = ReadDataController::Service();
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

std::optional<CastleTexts> Texts() {
    const std::optional<CastleInfo> info = Info(GameManager::levelCastle);
    if (!info) return std::nullopt;
    CastleTexts t;
    t.level = "Lv:" + std::to_string(GameManager::levelCastle);
    const TownGrade& a = info->now;
    const TownGrade& b = info->after;
    t.info = {NumberText::Count(a.attack), NumberText::Count(a.defense), NumberText::Count(a.maxhp)};
    t.increase = {"+" + NumberText::Count(b.attack - a.attack), "+" + NumberText::Count(b.defense - a.defense),
                  "+" + NumberText::Count(b.maxhp - a.maxhp)};
    t.nextShown = GameManager::levelCastle < kMaxLevel;
    t.price = t.nextShown ? NumberText::Count(info->price) : "Max level";
    return t;
}

UpgradeResult Upgrade() {
    if (GameManager::levelCastle >= kMaxLevel) return UpgradeResult::MaxLevel;
    if (GameManager::levelCastle >= GameManager::key_stage + kLeadOverStages)
        return UpgradeResult::LockedByStage;
    const std::optional<TownGrade> next =
        ReadDataController::Service().GetTownGradeAtLevel(GameManager::levelCastle + 1);
    if (!next) {
        Log::Warn("Castle: no TownGrade row for level {}", GameManager::levelCastle + 1);
        return UpgradeResult::MissingGrade;
    }
    if (GameManager::totalCoin < next->gold) return UpgradeResult::NotEnoughCoins;
    GameManager::totalCoin -= next->gold;
    GameManager::levelCastle += 1;
    return UpgradeResult::Upgraded;
}

}  // namespace CastleRules
