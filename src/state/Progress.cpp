/*
 * Implements the paying and granting rules of Wallet and builds the views that other code works
 * through. A Progress reaches its store by reference, so a payment made through one changes the
 * store behind it at once. Live() binds the process-wide fields and View() those of one
 * ProgressStore. Payments test the balance before subtracting, while grants leave the addition to
 * Counter::Add.
 */
#include "state/Progress.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "state/Counter.h"
#include "state/DataController.h"

namespace {
bool IsHero(int hero) {
    return hero >= 0 && hero < GameManager::kHeroCount;
}
}  // namespace

// Star leaves the switch for the final return, so the function yields a valid reference whatever
// value it is given.
int& Wallet::Field(Currency c) {
    switch (c) {
        case Currency::Coin:
            return coins_;
        case Currency::Diamond:
            return diamonds_;
        case Currency::Star:
            break;
    }
    return stars_;
}

// The cast only lets the const reader share Field's switch; nothing is written through it.
int Wallet::Balance(Currency c) const {
    return const_cast<Wallet*>(this)->Field(c);
}

bool Wallet::TryPay(Currency c, int amount) {
    int& field = Field(c);
    // Without the sign test a negative price would pay out: 100 coins minus -50 leaves 150. A
    // price equal to the balance passes and leaves 0.
    if (amount < 0 || field < amount) return false;
    field -= amount;
    return true;
}

void Wallet::Grant(Currency c, int amount) {
    Counter::Add(Field(c), amount);
}

int Wallet::Stones(int hero) const {
    OAK_ASSERT(IsHero(hero), "soul stones of a hero index out of range");
    return IsHero(hero) ? soulStones_[static_cast<size_t>(hero)] : 0;
}

bool Wallet::TryPayStones(int hero, int amount) {
    OAK_ASSERT(IsHero(hero), "soul stones of a hero index out of range");
    if (!IsHero(hero)) return false;
    int& field = soulStones_[static_cast<size_t>(hero)];
    if (amount < 0 || field < amount) return false;
    field -= amount;
    return true;
}

void Wallet::GrantStones(int hero, int amount) {
    OAK_ASSERT(IsHero(hero), "soul stones of a hero index out of range");
    if (IsHero(hero)) Counter::Add(soulStones_[static_cast<size_t>(hero)], amount);
}

int Wallet::TakeAllStones(int hero) {
    OAK_ASSERT(IsHero(hero), "soul stones of a hero index out of range");
    if (!IsHero(hero)) return 0;
    int& field = soulStones_[static_cast<size_t>(hero)];
    const int taken = std::max(field, 0);
    field = 0;
    return taken;
}

void Wallet::ResetStars(int earned) {
    stars_ = earned;
}

::HeroesBag* Progress::BagOf(int hero) const {
    for (::HeroesBag& b : HeroesBag)
        if (b.BagID == hero) return &b;
    return nullptr;
}

// The pointer leads into the ItemBags vector, so adding or removing items can leave it dangling;
// use it before such a change.
ItemController* Progress::OwnedItem(int id) const {
    for (ItemController& i : ItemBags)
        if (i.ItemID == id) return &i;
    return nullptr;
}

Progress& Progress::Live() {
    using G = GameManager;
    // Filled by position, in the member order of Progress. Many neighbours share a type, so two
    // swapped lines would still compile and bind the wrong fields.
    static Progress live{
        Wallet(G::totalCoin, G::totalDiamond, G::totalStars, G::soulStone),
        G::Tutorial,
        G::key_stage,
        G::key_stageDragon,
        G::levelCastle,
        G::countListItem,
        G::_saveDay,
        G::_saveDate,
        G::countGolbin,
        G::countResetDragon,
        G::levelHero,
        G::levelStarHero,
        G::levelTalent,
        G::levelTotem,
        G::allHeroBattle,
        G::receive,
        G::progressMission,
        G::BonusSignIn,
        G::MonthCardBonus,
        G::countDayMonthCard,
        G::MonthCardDate,
        G::countDateMonthCard,
        G::key_Pack,
        G::key_star,
        G::levelSkilHero,
        DataController::HeroesBag,
        DataController::ItemBags,
        G::BonusGift,
        G::countBonusSignIn,
        G::idItemUpgrade,
    };
    return live;
}

Progress ProgressStore::View() {
    // Keep this list in step with Live() and the member order.
    return Progress{
        Wallet(totalCoin, totalDiamond, totalStars, soulStone),
        Tutorial,
        key_stage,
        key_stageDragon,
        levelCastle,
        countListItem,
        _saveDay,
        _saveDate,
        countGolbin,
        countResetDragon,
        levelHero,
        levelStarHero,
        levelTalent,
        levelTotem,
        allHeroBattle,
        receive,
        progressMission,
        BonusSignIn,
        MonthCardBonus,
        countDayMonthCard,
        MonthCardDate,
        countDateMonthCard,
        key_Pack,
        key_star,
        levelSkilHero,
        HeroesBag,
        ItemBags,
        BonusGift,
        countBonusSignIn,
        idItemUpgrade,
    };
}
