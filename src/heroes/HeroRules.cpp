/*
 * Applies the operations of the hero screens to the progress passed in: raising levels, stars and
 * skills, and filling the battle team. LevelUp, Evolve and UpgradeSkill run their checks first and
 * take the payment as the last step that can refuse, so a level or star count changes only once it
 * is paid for. Prices come from the game database for levels and skills and from maxStone for
 * stars. The NoticeFor overloads turn a result into the message to show, or into none.
 */
#include "heroes/HeroRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/DataService.h"
#include "engine/core/Log.h"
#include "state/Progress.h"

namespace HeroRules {
namespace {

/// Diamonds for `stones` spare soul stones, held at int's limit.
int StoneDiamonds(int stones) {
    // The product is formed in 64 bits because int would overflow: 300,000,000 stones make
    // 3,000,000,000, which the next line cuts to 2,147,483,647.
    const std::int64_t d = std::int64_t{std::max(stones, 0)} * kDiamondsPerStone;
    return static_cast<int>(std::min<std::int64_t>(d, std::numeric_limits<int>::max()));
}

}  // namespace

bool IsHero(int h) {
    return h >= 0 && h < GameManager::kHeroCount;
}

bool IsOwned(const Progress& progress, int h) {
    return IsHero(h) && progress.levelHero[h] > 0;
}

int Stars(const Progress& progress, int h) {
    return IsHero(h) ? std::clamp(progress.levelStarHero[h], 1, kMaxStars) : 1;
}

// ---- Level-up and evolve ----------------------------------------------------------------------

std::optional<int> LevelUpPrice(const Progress& progress, const DataService& data, int h) {
    if (!IsHero(h) || progress.levelHero[h] >= kMaxLevel) return std::nullopt;
    // Rows are keyed by the level being bought, so a hero at level 7 pays row 8. A locked hero at
    // level 0 gets the price of row 1 here; LevelUp turns it away before asking.
    const int next = progress.levelHero[h] + 1;
    const std::optional<BuyHeroRank> row = data.GetHeroRankAtLevel(next);
    if (!row) {
        Log::Warn("Heroes: no level-up price for level {}", next);
        return std::nullopt;
    }
    return row->PriceOf(h);
}

LevelUpResult LevelUp(Progress& progress, const DataService& data, int h) {
    if (!IsHero(h)) return LevelUpResult::Locked;
    const int L = progress.levelHero[h];
    // Exactly 100 gives MaxLevel, while 0, a negative level or 101 gives Locked.
    if (L >= kMaxLevel || L <= 0) return L == kMaxLevel ? LevelUpResult::MaxLevel : LevelUpResult::Locked;
    // The castle's level is the ceiling: with a castle at 12, a hero can go from 11 to 12 but not
    // on to 13.
    if (L >= progress.levelCastle) return LevelUpResult::CastleFirst;
    // Without a price row the level cannot be sold; keeping the coins is the safe answer.
    const std::optional<int> price = LevelUpPrice(progress, data, h);
    if (!price) return LevelUpResult::MissingPrice;
    if (!progress.wallet.TryPay(Currency::Coin, *price)) return LevelUpResult::NotEnoughCoins;
    progress.levelHero[h] = L + 1;
    return LevelUpResult::LevelledUp;
}

std::optional<Notice> NoticeFor(LevelUpResult result) {
    switch (result) {
        case LevelUpResult::MaxLevel:
            return Notice::Max;
        case LevelUpResult::Locked:
            return Notice::UnlockHeroFirst;
        case LevelUpResult::CastleFirst:
            return Notice::UpgradeCastleFirst;
        case LevelUpResult::NotEnoughCoins:
            return Notice::NotEnoughCoins;
        case LevelUpResult::LevelledUp:
        case LevelUpResult::MissingPrice:
            break;
    }
    return std::nullopt;
}

int PriceStone(const Progress& progress, int h) {
    if (!IsHero(h)) return 0;
    const int s = progress.levelStarHero[h];
    if (s >= kMaxStars) return 0;
    // The current star count is the column, so hero 0 at 2 stars pays maxStone[0][2] = 14. The
    // test above and the max keep the column within 0..4.
    return maxStone[h][std::max(s, 0)];
}

EvolveResult Evolve(Progress& progress, int h) {
    if (!IsHero(h) || progress.levelHero[h] < 1) return EvolveResult::Locked;
    int& stars = progress.levelStarHero[h];
    if (stars <= kMaxStars - 1) {
        if (!progress.wallet.TryPayStones(h, PriceStone(progress, h))) return EvolveResult::NotEnoughStones;
        // A negative count is treated as 0 both in the price and here, so the first evolve of such
        // a hero ends at 1 star.
        stars = std::max(stars, 0) + 1;
        return EvolveResult::Evolved;
    }
    // The number of stones taken out is the number paid for: 12 stones give 120 diamonds.
    progress.wallet.Grant(Currency::Diamond, StoneDiamonds(progress.wallet.TakeAllStones(h)));
    return EvolveResult::StonesToDiamonds;
}

std::optional<Notice> NoticeFor(EvolveResult result) {
    switch (result) {
        case EvolveResult::Locked:
            return Notice::UnlockHeroFirst;
        case EvolveResult::NotEnoughStones:
            return Notice::NotEnoughStones;
        case EvolveResult::Evolved:
        case EvolveResult::StonesToDiamonds:
            break;
    }
    return std::nullopt;
}

// ---- Skills -----------------------------------------------------------------------------------

int LevelCanUpgrade(const Progress& progress, int h) {
    // Integer division rounds down: level 7 allows skill level 3, and level 1 allows 0, so nothing
    // can be raised before level 2.
    return IsHero(h) ? progress.levelHero[h] / 2 : 0;
}

bool SkillUnlocked(const Progress& progress, int h, int skill) {
    // This reads the stored star count, not Stars(), whose lower bound of 1 would unlock skill 0
    // for a hero with no stars.
    const int s = IsHero(h) ? progress.levelStarHero[h] : 0;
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
// Maps skills 0, 1 and 2 to x, y and z, and gives nullptr for any other skill or a bad hero. The
// pointer is writable even from a const Progress: SkillLevel reads through it and UpgradeSkill
// stores through it.
float* SkillField(const Progress& progress, int h, int skill) {
    if (!IsHero(h)) return nullptr;
    LevelSkillHeroes& l = progress.levelSkilHero[h];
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

int SkillLevel(const Progress& progress, int h, int skill) {
    const float* f = SkillField(progress, h, skill);
    return f ? static_cast<int>(*f) : 0;
}

std::optional<int> SkillPrice(const DataService& data, int skill, int level) {
    if (skill < 0 || skill > 2 || level >= kMaxSkillLevel) return std::nullopt;
    // Unlike LevelUpPrice, the key is the level the skill has now: going from 3 to 4 reads row 3.
    const std::optional<BuySkillRank> row = data.GetSkillAtLevel(level);
    if (!row) {
        Log::Warn("Heroes: no skill price for level {}", level);
        return std::nullopt;
    }
    return skill == 0 ? row->skillgold1 : skill == 1 ? row->skillgold2 : row->skillgold3;
}

SkillResult UpgradeSkill(Progress& progress, const DataService& data, int h, int skill, int levelCanUpgrade) {
    float* field = SkillField(progress, h, skill);
    if (!field || !SkillUnlocked(progress, h, skill)) return SkillResult::SkillLocked;
    const int L = static_cast<int>(*field);
    if (L >= levelCanUpgrade) return SkillResult::HeroFirst;
    const std::optional<int> price = SkillPrice(data, skill, L);
    if (!price) return SkillResult::MissingPrice;
    if (!progress.wallet.TryPay(Currency::Coin, *price)) return SkillResult::NotEnoughCoins;
    *field = static_cast<float>(L + 1);
    return SkillResult::Raised;
}

std::optional<Notice> NoticeFor(SkillResult result) {
    switch (result) {
        case SkillResult::HeroFirst:
            return Notice::UpgradeHeroFirst;
        case SkillResult::NotEnoughCoins:
            return Notice::NotEnoughCoins;
        case SkillResult::Raised:
        case SkillResult::SkillLocked:
        case SkillResult::MissingPrice:
            break;
    }
    return std::nullopt;
}

// ---- Battle team ------------------------------------------------------------------------------

PickOutcome PickHero(Progress& progress, int idbtn) {
    auto& team = progress.allHeroBattle;
    // The whole team is searched for the hero before a free slot is sought. With {-1, 4, -1, -1},
    // a tap on hero 4 must empty slot 1; a single combined pass would put a second 4 into slot 0.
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

int UnpickSlot(Progress& progress, int slot) {
    if (slot < 0 || slot >= GameManager::kTeamSlots) return -1;
    // Read before the slot is cleared, so the caller learns who left; an already empty slot gives
    // -1, the same as a slot out of range.
    const int h = progress.allHeroBattle[slot];
    progress.allHeroBattle[slot] = -1;
    return h;
}

bool InTeam(const Progress& progress, int h) {
    return std::find(progress.allHeroBattle.begin(), progress.allHeroBattle.end(), h) !=
           progress.allHeroBattle.end();
}

}  // namespace HeroRules
