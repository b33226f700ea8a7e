#pragma once
// The four mission ladders (stages passed, stars earned, monsters killed, skills used), 120
// steps each from the game database's RewardData rows, callable without the panel. Progress
// counters are written elsewhere: kinds 0 and 1 by the map when it starts, kind 2 by every
// enemy's death, kind 3 by every skill card used.
#include <optional>
#include <string>

#include "data/TableRecords.h"

class DataService;
struct Progress;

namespace MissionRules {

inline constexpr int kKinds = 4;
inline constexpr int kSteps = 120;
inline constexpr int kKindSkills = 3;  // the one kind that pays diamonds

/// What one mission row shows for kind k (`SetBonusCoinAndProgress` + `SetTextAndSprite`).
struct MissionRow {
    RewardData row;  // `_rewardData`: step receive[k] + 1, at most 120
    int allNumber = 0;
    int Bonuscoin = 0;
    bool finished = false;   // all 120 steps claimed
    bool claimable = false;  // target met and not finished
    bool diamonds = false;   // kind 3
    std::string name;        // "Passed 3 stage", ...
    std::string progress;    // "Progress : 2 / 3"
    std::string reward;      // "X 500"
    std::string button;      // "Receive" or "Max"
    std::string sprite;      // "summonbut" or "yilingbut"
};

/// The row of kind k now. A missing database row reads as zeros (target 0, reward 0).
MissionRow Row(const Progress& progress, const DataService& data, int k);

/// "Passed " / "Got " / "Killed " / "Use skill " + target + the kind's ending.
std::string NameText(int k, int target);

/// Claims the current step of kind k if its target is met: coins (kinds 0-2) or diamonds
/// (kind 3) are added and receive[k] moves on by one. Returns the amount, or none when the
/// step is not claimable (nothing changes).
struct Claimed {
    int amount = 0;
    bool diamonds = false;
};
std::optional<Claimed> Claim(Progress& progress, const DataService& data, int k);

}  // namespace MissionRules
