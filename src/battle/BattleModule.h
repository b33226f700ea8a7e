#pragma once
// The battle module's face to the program: it registers the "GamePlay" scene and every battle
// resource, takes the battle set-up from the command line, and tells how the battle went.
#include <functional>
#include <string>
#include <vector>

class BattleHeroCardBase;
class GameObject;
class UIGamePlayController;

/// What the command line asks of a battle. Unset fields leave GameManager as it is.
struct BattleOptions {
    int stage = -1;         // --stage N (0-based stage id; a Dragon ladder step with --dragon)
    bool dragon = false;    // --dragon
    std::vector<int> team{};  // --team a,b,c,d (hero indices, -1 for an empty slot)
    bool teamGiven = false;
    bool autoplay = false;  // --autoplay
};

namespace BattleModule {

/// Registers tags, layers, the "GamePlay" scene and every battle resource. Safe to call again.
void RegisterScenesAndPrefabs();

/// Checks the options (stage range, hero indices, team size); an empty result means valid,
/// otherwise one line saying what is wrong.
std::string Validate(const BattleOptions& options);
/// Writes the options into GameManager (stage, isDragon, allHeroBattle) and remembers the
/// autoplay choice for the next battles.
void Apply(const BattleOptions& options);
bool Autoplay();

/// Builds the skill card of one battle slot under `parent` (the heroes' module installs it).
/// Without a builder the HUD has no cards and the battle runs with an empty team.
using CardBuilder =
    std::function<BattleHeroCardBase*(GameObject& parent, int slot, UIGamePlayController& ui)>;
void SetCardBuilder(CardBuilder builder);
const CardBuilder& GetCardBuilder();

/// Called with the first battle's tutorial overlay right after it is created (the tutorial's
/// module installs it to point the hand at the first card).
using TutorialHook = std::function<void(GameObject& tutorial, UIGamePlayController& ui)>;
void SetTutorialHook(TutorialHook hook);
const TutorialHook& GetTutorialHook();

}  // namespace BattleModule

/// How the current (or last) battle went. Reset when a battle scene starts.
namespace BattleReport {
enum class Outcome { None, Won, Lost };

Outcome outcome();
const char* OutcomeName(Outcome o);  // "won", "lost", "none"
int stars();
int kills();
int spawned();
/// Game seconds from the battle's start to the moment it was decided (to now while it runs).
double gameSeconds();
float castleHP();
float castleMaxHP();

/// The "battle" member of the program's report: outcome, stars, coinInStage, diamondInStage,
/// kills, spawned, gameSeconds, castleHP, castleMaxHP.
std::string ToJson();

// ---- Written by the battle's controllers.
void BeginBattle();
/// The battle was decided (the last enemy died or the castle fell); the first call counts.
void MarkEnd(Outcome o);
void SetStars(int stars);
/// The diamonds the result panel shows (the drops plus a first clear's reward); the report's
/// "diamondInStage" then says the same. Until a panel sets it, the drops.
void SetShownDiamonds(int diamonds);
void CountKill();
void CountSpawn();
void SetCastle(float hp, float maxHp);
}  // namespace BattleReport

/// "battle-end": the result panel is open and has paid its bonuses; the progress is written and saved.
namespace BattleEvents {
using EndHandler = std::function<void(BattleReport::Outcome)>;
int OnBattleEnd(EndHandler handler);
void Remove(int id);
void RaiseBattleEnd(BattleReport::Outcome o);
}  // namespace BattleEvents
