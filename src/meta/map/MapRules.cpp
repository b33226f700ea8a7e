/*
 * Decides the map's markers, refusals, costs and daily refresh from the Progress passed in and,
 * for missions, the reward table. SelectMapController passes the live progress and turns the
 * results into markers, notices and panels. A day change runs through RefreshDate, ApplyNewDay and
 * TakeSignInShow in that order, since the date drives the calendar and the calendar decides
 * whether the sign-in panel opens.
 */
#include "meta/map/MapRules.h"

#include <numeric>

#include "data/DataService.h"
#include "engine/ui/NumberText.h"
#include "meta/castle/CastleRules.h"
#include "meta/map/SelectMapController.h"
#include "state/CalendarDay.h"
#include "state/Progress.h"

namespace MapRules {

namespace {
constexpr int kResetBase = 100;
constexpr int kResetStep = 50;
constexpr int kLocked = 0, kClaimable = 1, kClaimed = 2;
}  // namespace

void SetProgressMission(Progress& progress) {
    progress.progressMission[0] = progress.key_stage;
    progress.progressMission[1] = std::accumulate(progress.key_star.begin(), progress.key_star.end(), 0);
}

bool CastleMarkerShown(const Progress& progress) {
    return CastleRules::CanGrow(progress.levelCastle, progress.key_stage);
}

// For kind k the row after receive[k] is read: with receive[0] = 4 that is level 5, whose tongguan
// is compared with progressMission[0]. A kind that has reached kStageCount is skipped. The order
// of targets must follow the order of the kinds, and SetProgressMission must have run for the
// first two to be current.
MissionCheck MissionMarker(const Progress& progress, const DataService& data) {
    MissionCheck out;
    for (int k = 0; k < GameManager::kMissionTypes; ++k) {
        const int a = progress.receive[static_cast<size_t>(k)];
        if (a >= SelectMapController::kStageCount) continue;
        const std::optional<RewardData> row = data.GetRewardAtLevel(a + 1);
        // A missing row compares against 0 (an empty record), as a plain lookup would.
        const RewardData r = row.value_or(RewardData{});
        out.row = row;
        const int targets[4] = {r.tongguan, r.starNum, r.killOrc, r.skillnum};
        out.target = targets[k];
        if (progress.progressMission[static_cast<size_t>(k)] >= out.target) {
            out.shown = true;
            return out;
        }
    }
    return out;
}

std::string StarText(const Progress& progress) {
    return NumberText::Count(progress.wallet.Balance(Currency::Star)) + " /" +
           NumberText::Count(3 * progress.key_stage + 3);
}

std::optional<Notice> LowerBarRefusal(const Progress& progress, int id) {
    if (id == SelectMapController::kPanelEquipment &&
        progress.key_stage < SelectMapController::kEquipmentFrom)
        return Notice::EquipmentLocked;
    if (id == SelectMapController::kPanelTotems && progress.key_stage < SelectMapController::kTotemFrom)
        return Notice::TotemLocked;
    return std::nullopt;
}

MineEntry PressGoblinMine(Progress& progress) {
    if (progress.countGolbin != 0) return MineEntry::ComeTomorrow;
    progress.countGolbin += 1;
    return progress.key_stage < SelectMapController::kGoblinMineFrom ? MineEntry::Locked : MineEntry::Enter;
}

// Grows with the number of earlier resets: 100, then 150, then 200.
int DragonResetCost(const Progress& progress) {
    return kResetStep * progress.countResetDragon + kResetBase;
}

bool ResetDragon(Progress& progress) {
    // Payment comes first: the price depends on countResetDragon, so raising the count before
    // paying would charge 50 too much.
    if (!progress.wallet.TryPay(Currency::Diamond, DragonResetCost(progress))) return false;
    progress.countResetDragon += 1;
    progress.key_stageDragon = 0;
    return true;
}

std::optional<DateTimeValue> RefreshDate(bool isError, const std::string& body) {
    // An error reply that still has a body goes on to the parser, which decides whether it holds a
    // time.
    if (isError && body.empty()) return std::nullopt;
    return TimeApi::ReadCurrentTime(body);
}

bool ApplyNewDay(Progress& progress, const DateTimeValue& today) {
    const int day = CalendarDay::FromDate(today.year, today.month, today.day);
    if (day <= CalendarDay::Effective(progress._saveDay, progress._saveDate, day)) return false;
    progress.countGolbin = 0;
    auto& cal = progress.BonusSignIn;
    if (cal.back() == kClaimed) cal.fill(kLocked);
    // Opens at most one day: {2, 0, 0} becomes {2, 1, 0}, while {2, 1, 0} stays as it is, since a
    // day still unclaimed stops the walk. After a claimed last day the fill above makes the walk
    // open the first cell again.
    for (int& e : cal) {
        if (e == kClaimed) continue;
        if (e == kLocked) e = kClaimable;
        break;
    }
    progress._saveDay = today.DayOfYear();
    progress._saveDate = day;
    return true;
}

bool TakeSignInShow(Progress& progress) {
    if (progress.countBonusSignIn != 0) return false;
    for (int e : progress.BonusSignIn) {
        if (e != kLocked && e != kClaimable) continue;
        progress.countBonusSignIn = 1;
        return true;
    }
    return false;
}

}  // namespace MapRules
