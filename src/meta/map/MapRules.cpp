#include "meta/map/MapRules.h"

#include <numeric>

#include "data/ReadDataController.h"
#include "engine/ui/NumberText.h"
#include "meta/castle/CastleRules.h"
#include "meta/map/SelectMapController.h"
#include "state/CalendarDay.h"
#include "state/GameManager.h"

namespace MapRules {

namespace {
constexpr int kResetBase = 100;
constexpr int kResetStep = 50;
constexpr int kLocked = 0, kClaimable = 1, kClaimed = 2;
}  // namespace

void SetProgressMission() {
    GameManager::progressMission[0] = GameManager::key_stage;
    GameManager::progressMission[1] =
        std::accumulate(GameManager::key_star.begin(), GameManager::key_star.end(), 0);
}

bool CastleMarkerShown() {
    return CastleRules::CanGrow(GameManager::levelCastle, GameManager::key_stage);
}

MissionCheck MissionMarker() {
    MissionCheck out;
    for (int k = 0; k < GameManager::kMissionTypes; ++k) {
        const int a = GameManager::receive[static_cast<size_t>(k)];
        if (a >= SelectMapController::kStageCount) continue;
        std::optional<RewardData> row;
        if (ReadDataController::ds) row = ReadDataController::ds->GetRewardAtLevel(a + 1);
        // A missing row compares against 0 (an empty record), as a plain lookup would.
        const RewardData r = row.value_or(RewardData{});
        out.row = row;
        const int targets[4] = {r.tongguan, r.starNum, r.killOrc, r.skillnum};
        out.target = targets[k];
        if (GameManager::progressMission[static_cast<size_t>(k)] >= out.target) {
            out.shown = true;
            return out;
        }
    }
    return out;
}

std::string StarText() {
    return NumberText::Count(GameManager::totalStars) + " /" +
           NumberText::Count(3 * GameManager::key_stage + 3);
}

std::optional<Notice> LowerBarRefusal(int id) {
    if (id == SelectMapController::kPanelEquipment &&
        GameManager::key_stage < SelectMapController::kEquipmentFrom)
        return Notice::EquipmentLocked;
    if (id == SelectMapController::kPanelTotems && GameManager::key_stage < SelectMapController::kTotemFrom)
        return Notice::TotemLocked;
    return std::nullopt;
}

MineEntry PressGoblinMine() {
    if (GameManager::countGolbin != 0) return MineEntry::ComeTomorrow;
    GameManager::countGolbin += 1;
    return GameManager::key_stage < SelectMapController::kGoblinMineFrom ? MineEntry::Locked
                                                                         : MineEntry::Enter;
}

int DragonResetCost() {
    return kResetStep * GameManager::countResetDragon + kResetBase;
}

bool ResetDragon() {
    const int cost = DragonResetCost();
    if (GameManager::totalDiamond < cost) return false;
    GameManager::totalDiamond -= cost;
    GameManager::countResetDragon += 1;
    GameManager::key_stageDragon = 0;
    return true;
}

std::optional<DateTimeValue> RefreshDate(bool isError, const std::string& body) {
    if (isError && body.empty()) return std::nullopt;
    return TimeApi::ReadCurrentTime(body);
}

bool ApplyNewDay(const DateTimeValue& today) {
    const int day = CalendarDay::FromDate(today.year, today.month, today.day);
    if (day <= CalendarDay::Effective(GameManager::_saveDay, GameManager::_saveDate, day)) return false;
    GameManager::countGolbin = 0;
    auto& cal = GameManager::BonusSignIn;
    if (cal.back() == kClaimed) cal.fill(kLocked);
    for (int& e : cal) {
        if (e == kClaimed) continue;
        if (e == kLocked) e = kClaimable;
        break;
    }
    GameManager::_saveDay = today.DayOfYear();
    GameManager::_saveDate = day;
    return true;
}

bool TakeSignInShow() {
    if (GameManager::countBonusSignIn != 0) return false;
    for (int e : GameManager::BonusSignIn) {
        if (e != kLocked && e != kClaimable) continue;
        GameManager::countBonusSignIn = 1;
        return true;
    }
    return false;
}

}  // namespace MapRules
