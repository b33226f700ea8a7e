#pragma once
// What the between-battle rules read and write, handed to them as a parameter: a view of the
// saved progress fields (and the few run-time ones the rules move on), under the store's own
// field names. Progress::Live() is the view of the process-wide store (GameManager and
// DataController), which the panels pass; a ProgressStore holds a set of its own, which tests
// and tools pass. Nothing here changes what is saved or how.
//
// Currencies are reached only through the Wallet: a rule pays with TryPay and grants with
// Grant, so no rule adds to or takes from a counter by hand.
#include <array>
#include <vector>

#include "state/GameManager.h"
#include "state/Records.h"

enum class Currency { Coin, Diamond, Star };

/// The coins, diamonds, talent stars and each hero's soul stones of one progress.
class Wallet {
public:
    Wallet(int& coins, int& diamonds, int& stars, std::array<int, GameManager::kHeroCount>& soulStones)
        : coins_(coins), diamonds_(diamonds), stars_(stars), soulStones_(soulStones) {}

    int Balance(Currency c) const;
    /// Takes `amount` when the balance holds at least that much. False, nothing changed, when
    /// it does not (or for a negative amount).
    bool TryPay(Currency c, int amount);
    /// Adds `amount`, stopping at int's limits (Counter::Add).
    void Grant(Currency c, int amount);

    /// Soul stones of hero 0..10.
    int Stones(int hero) const;
    /// As TryPay, from hero `hero`'s soul stones.
    bool TryPayStones(int hero, int amount);
    /// As Grant, to hero `hero`'s soul stones.
    void GrantStones(int hero, int amount);
    /// Takes every soul stone of the hero; returns how many there were (0 for a negative count,
    /// which a damaged save may hold and which is cleared too).
    int TakeAllStones(int hero);

    /// The talent reset's refund: the star balance becomes `earned`, whatever it was.
    void ResetStars(int earned);

private:
    int& Field(Currency c);
    int& coins_;
    int& diamonds_;
    int& stars_;
    std::array<int, GameManager::kHeroCount>& soulStones_;
};

struct ProgressStore;

/// A view of one progress; copying it copies the view, not the values.
struct Progress {
    template <typename T, size_t N>
    using Array = std::array<T, N>;
    static constexpr size_t kHeroes = GameManager::kHeroCount;

    Wallet wallet;

    // ---- Saved.
    int& Tutorial;
    int& key_stage;
    int& key_stageDragon;
    int& levelCastle;
    int& countListItem;
    int& _saveDay;
    int& _saveDate;
    int& countGolbin;
    int& countResetDragon;
    Array<int, kHeroes>& levelHero;
    Array<int, kHeroes>& levelStarHero;
    Array<int, GameManager::kTalentCount>& levelTalent;
    Array<int, GameManager::kTotemCount>& levelTotem;
    Array<int, GameManager::kTeamSlots>& allHeroBattle;
    Array<int, GameManager::kMissionTypes>& receive;
    Array<int, GameManager::kMissionTypes>& progressMission;
    Array<int, GameManager::kSignInDays>& BonusSignIn;
    Array<int, GameManager::kMonthCards>& MonthCardBonus;
    Array<int, GameManager::kMonthCards>& countDayMonthCard;
    Array<int, GameManager::kMonthCards>& MonthCardDate;
    Array<int, GameManager::kMonthCards>& countDateMonthCard;
    Array<int, GameManager::kPacks>& key_Pack;
    Array<int, GameManager::kNormalStages>& key_star;
    Array<LevelSkillHeroes, kHeroes>& levelSkilHero;
    std::vector<::HeroesBag>& HeroesBag;
    std::vector<ItemController>& ItemBags;

    // ---- Run-time, never saved.
    int& BonusGift;
    int& countBonusSignIn;
    std::vector<int>& idItemUpgrade;

    /// First slot record whose BagID is `hero`, or nullptr (DataController::GetListBagByIDHero).
    ::HeroesBag* BagOf(int hero) const;
    /// First owned item whose ItemID is `id`, or nullptr (DataController::GetListItemBagByID).
    ItemController* OwnedItem(int id) const;

    /// The view of the process-wide store.
    static Progress& Live();
};

/// A progress of its own, starting from the defaults of a fresh install (GameManager's, with
/// the first-run equipment lists empty as DataController's are). For tests and tools.
struct ProgressStore {
    static constexpr size_t kHeroes = GameManager::kHeroCount;

    int totalCoin = 5000;
    int totalDiamond = 200;
    int totalStars = 0;
    std::array<int, kHeroes> soulStone{7};

    int Tutorial = 0;
    int key_stage = 0;
    int key_stageDragon = 0;
    int levelCastle = 1;
    int countListItem = 0;
    int _saveDay = 0;
    int _saveDate = 0;
    int countGolbin = 0;
    int countResetDragon = 0;
    std::array<int, kHeroes> levelHero{1};
    std::array<int, kHeroes> levelStarHero{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<int, GameManager::kTalentCount> levelTalent{};
    std::array<int, GameManager::kTotemCount> levelTotem{1, 1, 1, 1, 1, 1};
    std::array<int, GameManager::kTeamSlots> allHeroBattle{-1, -1, -1, -1};
    std::array<int, GameManager::kMissionTypes> receive{};
    std::array<int, GameManager::kMissionTypes> progressMission{};
    std::array<int, GameManager::kSignInDays> BonusSignIn{};
    std::array<int, GameManager::kMonthCards> MonthCardBonus{};
    std::array<int, GameManager::kMonthCards> countDayMonthCard{};
    std::array<int, GameManager::kMonthCards> MonthCardDate{};
    std::array<int, GameManager::kMonthCards> countDateMonthCard{};
    std::array<int, GameManager::kPacks> key_Pack{};
    std::array<int, GameManager::kNormalStages> key_star{};
    std::array<LevelSkillHeroes, kHeroes> levelSkilHero{};
    std::vector<::HeroesBag> HeroesBag;
    std::vector<ItemController> ItemBags;

    int BonusGift = 0;
    int countBonusSignIn = 0;
    std::vector<int> idItemUpgrade;

    /// A view of this store (valid while the store lives).
    Progress View();
};
