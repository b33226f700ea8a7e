#pragma once
// The battle's arithmetic, kept apart from the objects that use it so every rule can be checked
// on its own. Everything here reads GameManager only where the name says so (talent, totem and
// progress helpers) and draws no random numbers unless it is given a draw.
#include <array>
#include <string_view>

namespace BattleRules {

// ---- Talents and totems -----------------------------------------------------------------------

/// Value of talent k at its current level (level 0 gives 0).
int Talent(int k);
/// Percentage of totem t at its current level (level 1 already gives the first value).
int Totem(int t);

// ---- The enemies' damage rule -----------------------------------------------------------------

struct EnemyHit {
    int dealt = 0;         // hit points taken
    float armorAfter = 0;  // the armour left after this hit (the reduction is permanent)
};

/// One hit on an enemy with the random factor `r` (drawn in [1.1, 1.3]). Crits deal 1.5 times.
/// Effective armour = max(0, armor - armorReduce - trunc(armor * percentAmorPene / 100));
/// dealt = trunc(raw / (effective * 0.7 / raw + 1)). A hit of nothing deals nothing.
EnemyHit DamageEnemy(int damage, bool isCrit, int armorReduce, float percentAmorPene, float armor, float r);

// ---- Castle ---------------------------------------------------------------------------------

/// Damage a landed hit takes from the castle when its defence is `def`:
/// trunc(d / (def * 0.7 / d + 1)), the enemies' own armour rule without the random factor.
int DamageCastle(int damage, int def);
/// A hit lands unless the draw r in [0, 100] is below the dodge chance.
constexpr bool HitLands(float r, float dodge) {
    return r >= dodge;
}
/// 3 at 90 % of the hit points or more, 2 at 40 % or more, 1 above 0, else 0.
int StarCount(float current, float maximum);
/// Maximum hit points from the equipment bonus, the grade's hit points and talents 4 and 7.
int CastleMaxHP(float HPCastle, int gradeMaxHp, int talent4, int talent7);
/// Defence: d = trunc(DefCastle + grade defence), d + d * talent5 / 100.
int CastleDefence(float DefCastle, int gradeDefense, int talent5);

// ---- Crossbow ---------------------------------------------------------------------------------

struct CrossbowLook {
    int numberArrow;
    const char* skin;
    const char* arrowSprite;
    const char* mountSprite;
};
/// Arrows, skin, arrow and mount sprite by castle level.
CrossbowLook CrossbowLookFor(int levelCastle);
/// a = trunc(AtkCastle + grade attack); a + a * talent0 / 100.
int CrossbowDamage(float AtkCastle, int gradeAttack, int talent0);
/// Direction offsets of arrows 2..5 relative to the first one's (not normalised).
inline constexpr std::array<float, 5> kArrowSpreadY{0.0f, 0.3f, -0.3f, -0.65f, 0.65f};

// ---- MP -------------------------------------------------------------------------------------

inline constexpr int maxMP = 660;
/// MP cost of each hero's skill, by hero index.
inline constexpr std::array<int, 11> MPAllHeroes{180, 220, 180, 240, 200, 180, 280, 280, 200, 160, 160};
/// An MP gain after talent 14 and, when totem 0 is in play, the energy totem.
int MPGain(int number, int idTotem);
/// True when `countMP` pays for `cost`.
constexpr bool CanPay(int countMP, int cost) {
    return countMP >= cost;
}

// ---- Enemies ----------------------------------------------------------------------------------

inline constexpr int kSheepKind = 29;
inline constexpr int kFallbackKind = 24;
/// Resource number of an enemy kind name (24 for any name not in the table).
int EnemyResourceNumber(std::string_view actortype);
/// The kinds that fire a projectile instead of striking.
bool IsRangedKind(int typeOfEnemy);
/// Item type of a dropped item of quality `quality` for the draw `r` in [0, 8).
constexpr int ItemTypeForQuality(int quality, int r) {
    return 8 * quality - 5 + r;
}

// ---- Results ----------------------------------------------------------------------------------

/// Diamonds for the first clear of a normal stage: 20 for 0..9, 30 for 10..19, ... 130 for 110..119.
constexpr int FirstClearDiamonds(int curStage) {
    return (curStage / 10) * 10 + 20;
}
/// The coin bonus percentage: talent 12 plus the gold totem when chosen; 0 = no bonus.
int CoinBonusPercent(int idTotem);
/// True when the coin bonus applies (talent 12 has a level or the gold totem was chosen).
bool HasCoinBonus(int idTotem);
/// True when the diamond bonus applies (talent 15 has a level).
bool HasDiamondBonus();
constexpr int PercentOf(int value, int percent) {
    return percent * value / 100;
}

/// What the win writes into the progress, for stage `crrStage` won with `stars`.
/// stage + 1 below 120; key_stageDragon or key_stage; key_star and totalStars for 0..119;
/// the tutorial step 0 -> 1 and 2 -> 3. Saving is the caller's.
void WriteWinProgress(int crrStage, int stars);
/// The stage had no star before this win (the same test in every mode).
bool IsFirstClear(int crrStage);

enum class AdAfterBattle { None, Interstitial, RatePrompt };
/// What the battle's end asks of the ad services, `countAds` already counting this battle.
AdAfterBattle AdAfterWin(int countAds);
AdAfterBattle AdAfterLose(int countAds);

/// A totem other than `current` (0..5), drawn uniformly.
int DrawTotem(int current);

/// Seconds the spawner waits before a row at `time` after one at `previous`; 0 or less means
/// "let one frame pass".
constexpr int SpawnGap(int previous, int time) {
    return time - previous;
}

}  // namespace BattleRules
