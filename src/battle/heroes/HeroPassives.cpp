/*
 * Turns the skill-2 rows of two heroes into percentages and applies them to MP gains and castle
 * defence. A hero outside the team gives 0 percent, so the value comes back unchanged.
 */
#include "battle/heroes/HeroPassives.h"

#include "battle/heroes/HeroFormulas.h"
#include "data/ReadDataController.h"
#include "state/GameManager.h"

namespace HeroPassives {

std::optional<SkillBasics> SkillTwoRow(int hero) {
    // The range check stands first because hero indexes levelStarHero.
    if (hero < 0 || hero >= GameManager::kHeroCount || GameManager::levelStarHero[hero] < 3)
        return std::nullopt;
    return ReadDataController::Service().GetSkillBasicAtLevel(
        static_cast<int>(GameManager::levelSkilHero[hero].y));
}

bool InTeam(int hero) {
    for (int h : GameManager::allHeroBattle)
        if (h == hero) return true;
    return false;
}

float EnergyPercent() {
    return InTeam(kEnergyHero) ? HeroFormulas::EnergyPercent(SkillTwoRow(kEnergyHero)) : 0;
}

float CastleDefencePercent() {
    return InTeam(kCastleArmorHero) ? HeroFormulas::CastleDefencePercent(SkillTwoRow(kCastleArmorHero)) : 0;
}

int MPGain(int number) {
    // A gain of 10 at 25 percent gives 12, the half dropped.
    return HeroFormulas::AddPercent(number, EnergyPercent());
}

int CastleDefence(int def) {
    return HeroFormulas::AddPercent(def, CastleDefencePercent());
}

}  // namespace HeroPassives
