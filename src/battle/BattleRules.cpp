/*
 * Turns levels, grades and hits into the numbers the battle uses, from damage and castle strength
 * to MP, bonuses and what follows a win or a loss. The damage, castle and crossbow formulas work
 * on their arguments alone, while the talent, totem, bonus, progress and ad helpers read
 * GameManager. WriteWinProgress changes that shared state, so IsFirstClear has to be asked before
 * it.
 */
#include "battle/BattleRules.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteAtlas.h"
#include "engine/time/Random.h"
#include "state/Counter.h"
#include "state/GameManager.h"

namespace BattleRules {

namespace {
// Stored levels are not range-checked on load; a damaged save must not read past a table.
int ClampIndex(int i, int size) {
    // The row must not be empty: std::clamp needs its upper bound, size - 1, to be at least 0.
    return std::clamp(i, 0, size - 1);
}
}  // namespace

int Talent(int k) {
    if (k < 0 || k >= GameManager::kTalentCount) return 0;
    const auto& row = GameManager::InfoTalent[k];
    return row[ClampIndex(GameManager::levelTalent[k], static_cast<int>(row.size()))];
}

int Totem(int t) {
    if (t < 0 || t >= GameManager::kTotemCount) return 0;
    const auto& row = GameManager::InfoTotem[t];
    // Totem levels count from 1, so level 1 reads entry 0, whereas Talent uses the level itself as
    // the index.
    return row[ClampIndex(GameManager::levelTotem[t] - 1, static_cast<int>(row.size()))];
}

// Example: damage 100, r 1.2, no crit, armour 50, armorReduce 10 and 20 % penetration give raw 120
// and effective armour 50 - 10 - 10 = 30, so 120 / (21 / 120 + 1) = 102 is dealt and 30 armour is
// left.
EnemyHit DamageEnemy(int damage, bool isCrit, int armorReduce, float percentAmorPene, float armor, float r) {
    float raw = r * static_cast<float>(damage);
    if (isCrit) raw = raw * 3.0f * 0.5f;
    const float pierced = std::trunc(armor * percentAmorPene / 100.0f);
    const float effective = std::max(0.0f, armor - static_cast<float>(armorReduce) - pierced);
    EnemyHit hit;
    // Set before the early return, so a blow that deals nothing still wears the armour down.
    hit.armorAfter = effective;
    // A zero (or negative) blow would divide by zero below; it simply deals nothing.
    if (!(raw > 0.0f)) return hit;
    hit.dealt = static_cast<int>(raw / (effective * 0.7f / raw + 1.0f));
    return hit;
}

// A hit of 100 against defence 50 takes 100 / (35 / 100 + 1) = 74. The early return keeps d from
// being a zero divisor, and a negative defence counts as 0 so it cannot raise the damage.
int DamageCastle(int damage, int def) {
    if (damage <= 0) return 0;
    const float d = static_cast<float>(damage);
    const float armor = static_cast<float>(std::max(def, 0));
    return static_cast<int>(d / (armor * 0.7f / d + 1.0f));
}

// The highest threshold is tested first. Of 1000 hit points, 900 gives 3 stars, 899 and 400 give
// 2, and 399 gives 1.
int StarCount(float current, float maximum) {
    if (current >= maximum * 9.0f / 10.0f) return 3;
    if (current >= maximum * 4.0f / 10.0f) return 2;
    if (current > 0.0f) return 1;
    return 0;
}

// Talent 4 adds points before talent 7 adds its percentage: 500 + 1000 + 100 = 1600, and 10 % on
// top makes 1760.
int CastleMaxHP(float HPCastle, int gradeMaxHp, int talent4, int talent7) {
    const float h = std::trunc(HPCastle + static_cast<float>(gradeMaxHp) + static_cast<float>(talent4));
    return static_cast<int>(h * static_cast<float>(talent7) / 100.0f + h);
}

int CastleDefence(float DefCastle, int gradeDefense, int talent5) {
    const int d = static_cast<int>(DefCastle + static_cast<float>(gradeDefense));
    // Multiplies before dividing, because talent5 / 100 alone would be 0 in integers for a
    // percentage below 100: 50 with 15 % gives 50 + 7 = 57.
    return d + d * talent5 / 100;
}

CrossbowLook CrossbowLookFor(int levelCastle) {
    if (levelCastle >= 70) return {5, "Bow5", SpriteKey("arrow5"), SpriteKey("armBase3")};
    if (levelCastle >= 45) return {4, "Bow4", SpriteKey("arrow4"), SpriteKey("armBase2")};
    if (levelCastle >= 25) return {3, "Bow3", SpriteKey("arrow3"), SpriteKey("armBase2")};
    if (levelCastle >= 10) return {2, "Bow2", SpriteKey("arrow2"), SpriteKey("armBase")};
    return {1, "Bow1", SpriteKey("arrow"), SpriteKey("armBase")};
}

int CrossbowDamage(float AtkCastle, int gradeAttack, int talent0) {
    const int a = static_cast<int>(AtkCastle + static_cast<float>(gradeAttack));
    return a + a * talent0 / 100;
}

// The totem works on the gain the talent has already raised: 50 with 10 % and then 20 % becomes
// 55, then 66. Small gains can lose the bonus to integer division, as 2 with 10 % stays 2.
int MPGain(int number, int idTotem) {
    number = number + number * Talent(14) / 100;
    if (idTotem == 0) number = number + number * Totem(0) / 100;
    return number;
}

namespace {
// A kind has up to four names; unused places stay empty and the lookup skips them, so an empty
// actortype gets the fallback kind instead of matching the padding.
struct KindNames {
    int number;
    std::array<std::string_view, 4> names;
};
// Kind names of the wave tables and the enemy resource each one uses.
constexpr std::array<KindNames, 28> kKinds{{
    {0, {"gebulinzhan1", "gebulinzhan2"}},
    {1, {"gebulinwu1", "gebulinwu2"}},
    {2, {"gebulinzhan3", "gebulinzhan4"}},
    {3, {"gebulinwu3", "gebulinwu4"}},
    {4, {"shourenzhan1", "shourenzhan2"}},
    {5, {"shourenzhan3", "shourenzhan4"}},
    {6, {"shourenfu1", "shourenfu2"}},
    {7, {"shourenkuang1", "shourenkuang2", "shourenkuang3", "shourenkuang4"}},
    {8, {"shourenwu1", "shourenwu2", "shourenwu3", "shourenwu4"}},
    {9, {"jumosen1", "jumosen2"}},
    {10, {"jumobing1", "jumobing2"}},
    {11, {"jumobing3", "jumobing4"}},
    {12, {"jumosen3", "jumosen4"}},
    {13, {"jumofu1", "jumofu2", "jumofu3", "jumofu4"}},
    {14, {"jumohei1", "jumohei2"}},
    {15, {"jumohei3", "jumohei4"}},
    {16, {"tongku1", "tongku2", "tongku3", "tongku4"}},
    {17, {"chongzi1", "chongzi2", "chongzi3", "chongzi4"}},
    {18, {"xiezi1", "xiezi2", "xiezi3", "xiezi4"}},
    {19, {"nvwwu1", "nvwwu2", "nvwwu3", "nvwwu4"}},
    {20, {"shanding1", "shanding2", "shanding3", "shanding4"}},
    {21, {"jiaoying1", "jiaoying2", "jiaoying3", "jiaoying4"}},
    {22, {"jinglingnv1", "jinglingnv2", "jinglingnv3", "jinglingnv4"}},
    {23, {"jinglingnan1", "jinglingnan2", "jinglingnan3", "jinglingnan4"}},
    {25, {"gebulinboom1"}},
    {26, {"gebulinboom2"}},
    {27, {"lvlong"}},
    {28, {"huanglong"}},
}};
// Includes 24, the fallback, so an enemy with an unknown name counts as ranged.
constexpr std::array<int, 14> kRangedKinds{1, 3, 6, 8, 9, 12, 13, 14, 15, 16, 19, 22, 23, 24};
}  // namespace

int EnemyResourceNumber(std::string_view actortype) {
    for (const auto& k : kKinds)
        for (std::string_view n : k.names)
            if (!n.empty() && n == actortype) return k.number;
    return kFallbackKind;
}

bool IsRangedKind(int typeOfEnemy) {
    return std::find(kRangedKinds.begin(), kRangedKinds.end(), typeOfEnemy) != kRangedKinds.end();
}

bool HasCoinBonus(int idTotem) {
    return GameManager::levelTalent[12] > 0 || idTotem == 2;
}

int CoinBonusPercent(int idTotem) {
    if (!HasCoinBonus(idTotem)) return 0;
    // The two percentages are added, not compounded: 15 from the talent and 10 from the totem make
    // 25.
    int percent = Talent(12);
    if (idTotem == 2) percent += Totem(2);
    return percent;
}

bool HasDiamondBonus() {
    return GameManager::levelTalent[15] > 0;
}

bool IsFirstClear(int crrStage) {
    // The range test must come first, as it guards the index into key_star.
    return crrStage >= 0 && crrStage <= 119 && GameManager::key_star[crrStage] == 0;
}

void WriteWinProgress(int crrStage, int stars) {
    // Moves on first, because the tests below compare the saved progress with the new stage;
    // crrStage still names the one just won. Winning stage 7 with key_stage 7 makes both 8, while
    // replaying stage 3 leaves key_stage at 7.
    if (GameManager::stage < 120) GameManager::stage += 1;
    if (GameManager::isDragon) {
        if (GameManager::key_stageDragon < GameManager::stage && crrStage < 100)
            GameManager::key_stageDragon = GameManager::stage;
    } else {
        if (GameManager::key_stage < GameManager::stage && crrStage < 120)
            GameManager::key_stage = GameManager::stage;
        if (crrStage >= 0 && crrStage <= 119 && GameManager::key_star[crrStage] < stars) {
            // Adds just the improvement, so going from 1 star to 3 adds 2 and a repeat win does
            // not count twice.
            Counter::Add(GameManager::totalStars, stars - GameManager::key_star[crrStage]);
            GameManager::key_star[crrStage] = stars;
        }
    }
    if (GameManager::Tutorial == 0 || GameManager::Tutorial == 2) GameManager::Tutorial += 1;
}

AdAfterBattle AdAfterWin(int countAds) {
    // Tested before the interstitial, so it wins when both are due: battle 10 asks for a rating
    // while rate is 0 and shows an interstitial otherwise. Battle 15 gives the prompt or nothing.
    if (GameManager::key_stage > 4 && countAds % 5 == 0 && GameManager::rate == 0)
        return AdAfterBattle::RatePrompt;
    if (GameManager::key_stage > 4 && countAds % 2 == 0) return AdAfterBattle::Interstitial;
    return AdAfterBattle::None;
}

AdAfterBattle AdAfterLose(int countAds) {
    if (GameManager::key_stage > 4 && countAds % 2 == 0) return AdAfterBattle::Interstitial;
    return AdAfterBattle::None;
}

int DrawTotem(int current) {
    int id;
    // Redrawing on a match keeps the remaining totems equally likely. A current of -1 matches no
    // draw, so the first one stands.
    do id = Random::Range(0, GameManager::kTotemCount);
    while (id == current);
    return id;
}

}  // namespace BattleRules
