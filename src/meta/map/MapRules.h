#pragma once
// The world map's rules on the progress they are given, callable without a scene (the map's
// buttons and routines call these; so can a campaign simulator). Each changes only what its rule
// says.
#include <optional>
#include <string>

#include "data/TableRecords.h"
#include "services/Notice.h"
#include "services/TimeApi.h"

class DataService;
struct Progress;

namespace MapRules {

/// `progressMission[0]` = key_stage, `progressMission[1]` = sum of all key_star.
void SetProgressMission(Progress& progress);
/// Castle marker: shown while the castle can grow (CastleRules::CanGrow).
bool CastleMarkerShown(const Progress& progress);

struct MissionCheck {
    bool shown = false;
    std::optional<RewardData> row;  // the row last looked up
    int target = 0;                 // the target last compared
};
/// Mission marker: the first kind whose next reward row's target is reached.
MissionCheck MissionMarker(const Progress& progress, const DataService& data);

/// Star counter text: totalStars + " /" + (3 * key_stage + 3).
std::string StarText(const Progress& progress);

/// The notice that refuses lower-bar panel `id`, or none if it opens.
std::optional<Notice> LowerBarRefusal(const Progress& progress, int id);

enum class MineEntry { ComeTomorrow, Locked, Enter };
/// Goblin mine press: the outcome, with countGolbin raised for Locked and Enter.
MineEntry PressGoblinMine(Progress& progress);

/// 50 * countResetDragon + 100.
int DragonResetCost(const Progress& progress);
/// Pays and resets the ladder; false (nothing changed) without enough diamonds.
bool ResetDragon(Progress& progress);

/// The date to refresh against, read from the time reply; none (no refresh this visit) when the
/// reply is not a time: a failed request, an error page, a portal's page. Without a time
/// service address the device answers in the same form, so its clock serves as today.
std::optional<DateTimeValue> RefreshDate(bool isError, const std::string& body);

/// The daily refresh on `today`: false unless it is a date after the last refresh (the same
/// date, or an earlier one from a clock set back, changes nothing); otherwise the goblin mine
/// counter clears, the calendar moves on and today becomes the last refresh (`_saveDay` its day
/// of the year, `_saveDate` its day number).
bool ApplyNewDay(Progress& progress, const DateTimeValue& today);
/// The sign-in panel opens by itself: an unclaimed calendar day exists and it has not opened
/// this run. Marks it as opened (countBonusSignIn = 1) when true.
bool TakeSignInShow(Progress& progress);

}  // namespace MapRules
