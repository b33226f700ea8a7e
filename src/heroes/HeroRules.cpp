#include "heroes/HeroRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/ReadDataController.h"
#include "engine/core/Log.h"
#include "state/Counter.h"
#include "state/GameManager.h"

namespace HeroRules {
namespace {

/// Takes `price` from `field` when it holds at least that much; false (nothing taken) if not.
bool Pay(int& field, int price) {
    if (price < 0 || field < price) return false;
    field -= price;
    return true;
}

/// Diamonds for `stones` spare soul stones, held at int's limit.
int StoneDiamonds(int stones) {
    const std::int64_t d = std::int64_t{std::max(stones, 0)} * kDiamondsPerStone;
    return static_cast<int>(std::min<std::int64_t>(d, std::numeric_limits<int>::max()));
}

}  // namespace

bool IsHero(int h) {
    return h >= 0 && h < GameManager::kHeroCount;
}

bool IsOwned(int h) {
    return IsHero(h) && GameManager::levelHero[h] > 0;
}

int Stars(int h) {
    return IsHero(h) ? std::clamp(GameManager::levelStarHero[h], 1, kMaxStars) : 1;
}

// ---- Level-up and evolve ----------------------------------------------------------------------

std::optional<int> LevelUpPrice(int h) {
    if (!IsHero(h) || GameManager::levelHero[h] >= kMaxLevel) return std::nullopt;
    const int next = GameManager::levelHero[h] + 1;
    const std::optional<BuyHeroRank> row = ReadDataController::Service().GetHeroRankAtLevel(next);
    if (!row) {
        Log::Warn("Heroes: no level-up price for level {}", next);
        return std::nullopt;
    }
    return row->PriceOf(h);
}

Notice LevelUp(int h) {
    if (!IsHero(h)) return kUnlockHero;
    const int L = GameManager::levelHero[h];
    if (L >= kMaxLevel || L <= 0) return L == kMaxLevel ? kMax : kUnlockHero;
    if (L >= GameManager::levelCastle) return kUpgradeCastle;
    // Without a price row the level cannot be sold; keeping the coins is the safe answer.
    const std::optional<int> price = LevelUpPrice(h);
    if (!price || !Pay(GameManager::totalCoin, *price)) return kNotEnoughCoins;
    GameManager::levelHero[h] = L + 1;
    return kNoNotice;
}

int PriceStone(int h) {
    if (!IsHero(h)) return 0;
    const int s = GameManager::levelStarHero[h];
    if (s >= kMaxStars) return 0;
    return maxStone[h][std::max(s, 0)];
}

EvolveOutcome Evolve(int h) {
    if (!IsHero(h) || GameManager::levelHero[h] < 1) return {EvolveResult::Refused, kUnlockHero};
    int& stones = GameManager::soulStone[h];
    if (GameManager::levelStarHero[h] <= kMaxStars - 1) {
        const int price = PriceStone(h);
        if (!Pay(stones, price)) return {EvolveResult::Refused, kNotEnoughStones};
        GameManager::levelStarHero[h] = std::max(GameManager::levelStarHero[h], 0) + 1;
        return {EvolveResult::Evolved, kNoNotice};
    }
    Counter::Add(GameManager::totalDiamond, StoneDiamonds(stones));
    stones = 0;
    return {EvolveResult::StonesToDiamonds, kNoNotice};
}

// ---- Skills -----------------------------------------------------------------------------------

int LevelCanUpgrade(int h) {
    return IsHero(h) ? GameManager::levelHero[h] / 2 : 0;
}

bool SkillUnlocked(int h, int skill) {
    const int s = IsHero(h) ? GameManager::levelStarHero[h] : 0;
    switch (skill) {
        case 0:
            return s > 0;
        case 1:
            return s > 2;
        case 2:
            return s > 4;
        default:
            return false;
    }
}

namespace {
float* SkillField(int h, int skill) {
    if (!IsHero(h)) return nullptr;
    LevelSkillHeroes& l = GameManager::levelSkilHero[h];
    switch (skill) {
        case 0:
            return &l.x;
        case 1:
            return &l.y;
        case 2:
            return &l.z;
        default:
            return nullptr;
    }
}
}  // namespace

int SkillLevel(int h, int skill) {
    const float* f = SkillField(h, skill);
    return f ? static_cast<int>(*f) : 0;
}

std::optional<int> SkillPrice(int skill, int level) {
    if (skill < 0 || skill > 2 || level >= kMaxSkillLevel) return std::nullopt;
    const std::optional<BuySkillRank> row = ReadDataController::Service().GetSkillAtLevel(level);
    if (!row) {
        Log::Warn("Heroes: no skill price for level {}", level);
        return std::nullopt;
    }
    return skill == 0 ? row->skillgold1 : skill == 1 ? row->skillgold2 : row->skillgold3;
}

SkillUpgrade UpgradeSkill(int h, int skill, int levelCanUpgrade) {
    float* field = SkillField(h, skill);
    if (!field || !SkillUnlocked(h, skill)) return {};
    const int L = static_cast<int>(*field);
    if (L >= levelCanUpgrade) return {false, kUpgradeHero};
    const std::optional<int> price = SkillPrice(skill, L);
    if (!price || !Pay(GameManager::totalCoin, *price)) return {false, kNotEnoughCoins};
    *field = static_cast<float>(L + 1);
    return {true, kNoNotice};
}

// ---- Battle team ------------------------------------------------------------------------------

PickOutcome PickHero(int idbtn) {
    auto& team = GameManager::allHeroBattle;
    for (int i = 0; i < GameManager::kTeamSlots; ++i)
        if (team[i] == idbtn) {
            team[i] = -1;
            return {PickResult::Removed, i};
        }
    for (int i = 0; i < GameManager::kTeamSlots; ++i)
        if (team[i] == -1) {
            team[i] = idbtn;
            return {PickResult::Added, i};
        }
    return {PickResult::Full, -1};
}

int UnpickSlot(int slot) {
    if (slot < 0 || slot >= GameManager::kTeamSlots) return -1;
    const int h = GameManager::allHeroBattle[slot];
    GameManager::allHeroBattle[slot] = -1;
    return h;
}

bool InTeam(int h) {
    return std::find(GameManager::allHeroBattle.begin(), GameManager::allHeroBattle.end(), h) != GameManager::allHeroBattle.end();
}

}  // namespace HeroRules
