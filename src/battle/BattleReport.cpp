/*
 * Keeps one process-wide record of the battle and a list of battle-end callbacks. BeginBattle
 * wipes the record, the controllers then write counts, castle health and the outcome into it, and
 * the getters and ToJson read whatever it holds when they are called. The callbacks live outside
 * the record, so a new battle does not drop them.
 */
#include <map>

#include <nlohmann/json.hpp>

#include "battle/BattleModule.h"
#include "engine/time/Time.h"
#include "state/GameManager.h"

namespace {
struct ReportState {
    BattleReport::Outcome outcome = BattleReport::Outcome::None;
    int stars = 0;
    int kills = 0;
    int spawned = 0;
    double startTime = 0;
    // Negative means undecided, and gameSeconds then measures up to the live clock.
    double endTime = -1;
    float castleHP = 0;
    float castleMaxHP = 0;
    // Negative means no panel has set it; 0 is a real count and is reported as such.
    int shownDiamonds = -1;
};
ReportState gReport;

// A function-local static is built on first use, so a handler can register even during static
// initialisation.
std::map<int, BattleEvents::EndHandler>& Handlers() {
    static std::map<int, BattleEvents::EndHandler> h;
    return h;
}
int gNextHandler = 1;
}  // namespace

namespace BattleReport {

Outcome outcome() {
    return gReport.outcome;
}

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        default:
            return "none";
    }
}

int stars() {
    return gReport.stars;
}
int kills() {
    return gReport.kills;
}
int spawned() {
    return gReport.spawned;
}
double gameSeconds() {
    const double end = gReport.endTime >= 0 ? gReport.endTime : Time::timeExact;
    return end - gReport.startTime;
}
float castleHP() {
    return gReport.castleHP;
}
float castleMaxHP() {
    return gReport.castleMaxHP;
}

std::string ToJson() {
    nlohmann::json j;
    j["outcome"] = OutcomeName(gReport.outcome);
    j["stars"] = gReport.stars;
    j["coinInStage"] = GameManager::coinInStage;
    j["diamondInStage"] = gReport.shownDiamonds >= 0 ? gReport.shownDiamonds : GameManager::diamondInStage;
    j["kills"] = gReport.kills;
    j["spawned"] = gReport.spawned;
    j["gameSeconds"] = gameSeconds();
    j["castleHP"] = gReport.castleHP;
    j["castleMaxHP"] = gReport.castleMaxHP;
    return j.dump();
}

void BeginBattle() {
    gReport = {};
    gReport.startTime = Time::timeExact;
}

void MarkEnd(Outcome o) {
    // A castle that falls after the win can neither turn it into a loss nor move the end time.
    if (gReport.outcome != Outcome::None) return;
    gReport.outcome = o;
    gReport.endTime = Time::timeExact;
}

void SetStars(int stars) {
    gReport.stars = stars;
}

void SetShownDiamonds(int diamonds) {
    gReport.shownDiamonds = diamonds;
}

void CountKill() {
    ++gReport.kills;
}
void CountSpawn() {
    ++gReport.spawned;
}

void SetCastle(float hp, float maxHp) {
    gReport.castleHP = hp;
    gReport.castleMaxHP = maxHp;
}

}  // namespace BattleReport

namespace BattleEvents {

int OnBattleEnd(EndHandler handler) {
    const int id = gNextHandler++;
    Handlers()[id] = std::move(handler);
    return id;
}

void Remove(int id) {
    Handlers().erase(id);
}

void RaiseBattleEnd(BattleReport::Outcome o) {
    // A handler may remove itself; call over a copy.
    const auto handlers = Handlers();
    // Runs in id order, which is registration order. Because of the copy, a handler removed by an
    // earlier one still runs this time, and one added here waits for the next battle end.
    for (const auto& [id, h] : handlers)
        if (h) h(o);
}

}  // namespace BattleEvents
