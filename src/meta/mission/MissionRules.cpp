/*
 * Works out what a mission row shows and pays out its current step. Row derives everything from
 * the number of steps received, the progress counter and the database row, without changing
 * anything. Claim calls Row again and, if the step is claimable, credits the wallet and advances
 * the count, so the next Row call describes the following step.
 */
#include "meta/mission/MissionRules.h"

#include <optional>

#include "data/DataService.h"
#include "engine/ui/NumberText.h"
#include "state/Progress.h"

namespace MissionRules {

namespace {
bool ValidKind(int k) {
    return k >= 0 && k < kKinds;
}
}  // namespace

std::string NameText(int k, int target) {
    const std::string n = NumberText::Count(target);
    switch (k) {
        case 0:
            return "Passed " + n + " stage";
        case 1:
            return "Got " + n + " stars";
        case 2:
            return "Killed " + n + " monsters";
        default:
            return "Use skill " + n + " times";
    }
}

MissionRow Row(const Progress& progress, const DataService& data, int k) {
    MissionRow out;
    if (!ValidKind(k)) return out;
    const size_t i = static_cast<size_t>(k);
    const int received = progress.receive[i];
    // Steps count from 1: 0 received gives step 1, 119 gives step 120, and 120 stays on step 120.
    const int step = received >= kSteps ? kSteps : received + 1;
    if (const std::optional<RewardData> r = data.GetRewardAtLevel(step)) out.row = *r;
    const RewardData& r = out.row;
    // Both arrays are indexed by kind, so their order must stay stages, stars, kills, skills.
    const int targets[kKinds] = {r.tongguan, r.starNum, r.killOrc, r.skillnum};
    const int rewards[kKinds] = {r.tongguanjl, r.starNumjl, r.killOrcjl, r.skillnumjl};
    out.allNumber = targets[i];
    out.Bonuscoin = rewards[i];
    out.diamonds = k == kKindSkills;
    out.name = NameText(k, out.allNumber);
    const std::string target = NumberText::Count(out.allNumber);
    if (received >= kSteps) {
        // Returns with claimable still false, which stops Claim from paying beyond the last step.
        out.finished = true;
        out.button = "Max";
        out.progress = "Progress : " + target + " / " + target;
        out.sprite = "yilingbut";
        out.reward = "X " + NumberText::Count(out.Bonuscoin);
        return out;
    }
    // Counters are not reduced by a claim, so a counter of 7 against a target of 5 is claimable
    // and still counts in full towards the next step.
    out.claimable = progress.progressMission[i] >= out.allNumber;
    out.sprite = out.claimable ? "summonbut" : "yilingbut";
    out.button = "Receive";
    out.reward = "X " + NumberText::Count(out.Bonuscoin);
    out.progress = "Progress : " + NumberText::Count(progress.progressMission[i]) + " / " + target;
    return out;
}

std::optional<Claimed> Claim(Progress& progress, const DataService& data, int k) {
    if (!ValidKind(k)) return std::nullopt;
    const MissionRow row = Row(progress, data, k);
    if (!row.claimable) return std::nullopt;
    Claimed c{row.Bonuscoin, row.diamonds};
    progress.wallet.Grant(c.diamonds ? Currency::Diamond : Currency::Coin, c.amount);
    progress.receive[static_cast<size_t>(k)] += 1;
    return c;
}

}  // namespace MissionRules
