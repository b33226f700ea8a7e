#pragma once
// The campaign simulator: a player who starts from a fresh install and plays the whole game
// headless with the game's own code. Battles are real battles fought by --autoplay's player;
// between battles the player does what the panels' buttons do, through the same rule functions
// (Spender.h). One seed gives the same campaign, battle for battle.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Spender.h"

struct CampaignOptions {
    int64_t seed = 1;
    /// A simulated day passes after this many battles.
    int64_t battlesPerDay = 8;
    /// Stop once this many normal stages are passed (1..120); at 120 the Dragon ladder follows.
    int64_t stopStage = 120;
    /// After the last stage, at most this many simulated days on the Dragon ladder.
    int64_t dragonDays = 30;
    /// Battle frame time in seconds (the battle is deterministic at any fixed step).
    double dt = 1.0 / 60.0;
    std::string outDir = "campaign-out";
    std::string policyFile;
    std::string assets;  // the package folder; empty: the build's own
    bool progress = true;
    /// Gives up on a stage after this many lost tries in a row (the balance has failed there).
    int64_t maxTries = 12;
};

/// One battle of the campaign: a row of campaign.csv.
struct BattleRow {
    int battle = 0;    // 1-based
    int day = 0;       // simulated day, from 1
    std::string kind;  // "stage", "mine" or "dragon"
    int id = 0;        // stage shown 1..120, Dragon step 1..100, 0 for the mine
    int attempt = 0;   // try at this stage or step, from 1
    std::string outcome;
    int stars = 0;
    double gameSeconds = 0;
    int castleLeft = 0;  // castle hit points left at the end, % of the most
    int coinsBefore = 0, coinsAfter = 0;
    int diamondsBefore = 0, diamondsAfter = 0;
    int starsBank = 0;
    int castle = 0;
    std::string team;  // "hero:level:stars" per slot, '|' between
    int totem = 0;     // totem drawn 0..5, or 6 for none
    int tutorial = 0;
};

struct CampaignResult {
    std::vector<BattleRow> rows;
    std::vector<int> triesPerStage;  // index 0 = stage 1; 0 when never played
    int days = 1;
    int mineDays = 0;        // days on which the mine was played (once it was open)
    int mineOpenDays = 0;    // days on which it could be played
    int dragonStep = 0;      // key_stageDragon at the end
    int dragonDaysUsed = 0;  // days spent after the last stage
    int stagesPassed = 0;
    int missionClaims = 0;
    int signIns = 0;
    int tutorial = 0;
    double wallSeconds = 0;
    SpendTotals spent;
    std::string error;  // set when the run could not go on
};

namespace Campaign {
/// Plays a whole campaign in this process. The engine and GameManager are left as the run
/// ends (call once per process, or reset them between runs as the tests do).
CampaignResult Run(const CampaignOptions& options);
/// Writes campaign.csv, summary.json and campaign.png into options.outDir; false with a line.
bool WriteOutputs(const CampaignOptions& options, const CampaignResult& result, std::string& error);
/// The CSV text of the rows (also what the determinism test compares).
std::string Csv(const std::vector<BattleRow>& rows);
}  // namespace Campaign
