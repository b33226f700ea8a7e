#pragma once
// The world map's rules on GameManager, callable without a scene (the map's buttons and
// routines call these; so can a campaign simulator). Each changes only what its rule says.
#include <optional>
#include <string>

#include "data/TableRecords.h"
#include "services/TimeApi.h"

namespace MapRules {

/// `progressMission[0]` = key_stage, `progressMission[1]` = sum of all key_star.
void SetProgressMission();
/// Castle marker: shown while the castle can grow (CastleRules::CanGrow).
bool CastleMarkerShown();

struct MissionCheck {
    bool shown = false;
    std::optional<RewardData> row;  // the row last looked up
    int target = 0;                 // the target last compared
};
/// Mission marker: the first kind whose next reward row's target is reached.
MissionCheck MissionMarker();

/// Star counter text: totalStars + " /" + (3 * key_stage + 3).
std::string StarText();

/// The notice type that refuses lower-bar panel `id`, or 0 if it opens.
int LowerBarRefusal(int id);

enum class MineEntry { ComeTomorrow, Locked, Enter };
/// Goblin mine press: the outcome, with countGolbin raised for Locked and Enter.
MineEntry PressGoblinMine();

/// 50 * countResetDragon + 100.
int DragonResetCost();
/// Pays and resets the ladder; false (nothing changed) without enough diamonds.
bool ResetDragon();

/// Daily refresh steps 3-4: the date to refresh against, from the time reply, or none when the
/// request failed without a body (no refresh this visit). A reply that does not parse gives
/// `deviceDate`.
std::optional<DateTimeValue> RefreshDate(bool isError, const std::string& body,
                                         const DateTimeValue& deviceDate);

/// Daily refresh steps 5-9 for day of the year `dayOfYear`: false on the same day; otherwise
/// the goblin mine counter clears, the calendar moves on and `_saveDay` = dayOfYear.
bool ApplyNewDay(int dayOfYear);
/// The sign-in panel opens by itself: an unclaimed calendar day exists and it has not opened
/// this run. Marks it as opened (countBonusSignIn = 1) when true.
bool TakeSignInShow();

}  // namespace MapRules
