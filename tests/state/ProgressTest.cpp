// The progress view and its wallet: a store of its own starts where a fresh install does, the
// live view is the process-wide store, and paying or granting never goes below what is there or
// past int's limits.
#include <gtest/gtest.h>

#include <climits>

#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {

/// Every field of two views, compared.
void ExpectSame(const Progress& a, const Progress& b) {
    // Balances and stones are read through the wallet, the rest as plain members. The list is kept
    // by hand: a field added to Progress must be added here, or a difference in it goes unnoticed.
    for (Currency c : {Currency::Coin, Currency::Diamond, Currency::Star})
        EXPECT_EQ(a.wallet.Balance(c), b.wallet.Balance(c));
    for (int h = 0; h < GameManager::kHeroCount; ++h) EXPECT_EQ(a.wallet.Stones(h), b.wallet.Stones(h)) << h;
    EXPECT_EQ(a.Tutorial, b.Tutorial);
    EXPECT_EQ(a.key_stage, b.key_stage);
    EXPECT_EQ(a.key_stageDragon, b.key_stageDragon);
    EXPECT_EQ(a.levelCastle, b.levelCastle);
    EXPECT_EQ(a.countListItem, b.countListItem);
    EXPECT_EQ(a._saveDay, b._saveDay);
    EXPECT_EQ(a._saveDate, b._saveDate);
    EXPECT_EQ(a.countGolbin, b.countGolbin);
    EXPECT_EQ(a.countResetDragon, b.countResetDragon);
    EXPECT_EQ(a.levelHero, b.levelHero);
    EXPECT_EQ(a.levelStarHero, b.levelStarHero);
    EXPECT_EQ(a.levelTalent, b.levelTalent);
    EXPECT_EQ(a.levelTotem, b.levelTotem);
    EXPECT_EQ(a.allHeroBattle, b.allHeroBattle);
    EXPECT_EQ(a.receive, b.receive);
    EXPECT_EQ(a.progressMission, b.progressMission);
    EXPECT_EQ(a.BonusSignIn, b.BonusSignIn);
    EXPECT_EQ(a.MonthCardBonus, b.MonthCardBonus);
    EXPECT_EQ(a.countDayMonthCard, b.countDayMonthCard);
    EXPECT_EQ(a.MonthCardDate, b.MonthCardDate);
    EXPECT_EQ(a.countDateMonthCard, b.countDateMonthCard);
    EXPECT_EQ(a.key_Pack, b.key_Pack);
    EXPECT_EQ(a.key_star, b.key_star);
    EXPECT_EQ(a.levelSkilHero, b.levelSkilHero);
    EXPECT_EQ(a.HeroesBag, b.HeroesBag);
    EXPECT_EQ(a.ItemBags, b.ItemBags);
    EXPECT_EQ(a.BonusGift, b.BonusGift);
    EXPECT_EQ(a.countBonusSignIn, b.countBonusSignIn);
    EXPECT_EQ(a.idItemUpgrade, b.idItemUpgrade);
}

TEST(Progress, AStoreOfItsOwnStartsAsAFreshInstallAndTheLiveViewIsTheStore) {
    // The live store is reset first, since it is shared by the process and an earlier test may
    // have changed it.
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    ProgressStore store;
    ExpectSame(store.View(), Progress::Live());

    // Each Live() call gives a view onto the same static fields, so 7 granted on the default 5000
    // shows up as 5007 in GameManager::totalCoin.
    Progress::Live().wallet.Grant(Currency::Coin, 7);
    Progress::Live().levelHero[3] = 9;
    EXPECT_EQ(GameManager::totalCoin, 5007);
    EXPECT_EQ(GameManager::levelHero[3], 9);
    EXPECT_EQ(store.totalCoin, 5000) << "a store of its own is not the process's";
    // There is no fixture here, so the test puts the shared values back itself.
    GameManager::ResetToDefaults();
}

TEST(Wallet, PaysOnlyWhatIsThereAndGrantsUpToTheLimit) {
    struct Case {
        const char* what;
        int balance, pay;
        bool paid;
        int after;
    };
    for (const Case& c : {Case{"exactly enough", 50, 50, true, 0}, Case{"one short", 49, 50, false, 49},
                          Case{"nothing to pay", 0, 0, true, 0}, Case{"a negative price", 10, -5, false, 10},
                          Case{"a negative balance from a bad save", -3, 1, false, -3}}) {
        for (Currency currency : {Currency::Coin, Currency::Diamond, Currency::Star}) {
            // A new store for each currency, so one payment cannot affect the next check.
            ProgressStore s;
            Progress p = s.View();
            p.wallet.ResetStars(0);
            // Grant also takes negative amounts, which brings any starting balance to the wanted
            // one: 5000 coins and a case of 50 give a grant of -4950. For the bad save it goes
            // below zero, to -3.
            p.wallet.Grant(currency, -p.wallet.Balance(currency) + c.balance);
            ASSERT_EQ(p.wallet.Balance(currency), c.balance);
            // A payment needs a price that is not negative and a balance that covers it. Taking
            // the price of -5 would raise the balance from 10 to 15, so it is refused, while 0 out
            // of 0 counts as paid.
            EXPECT_EQ(p.wallet.TryPay(currency, c.pay), c.paid) << c.what;
            EXPECT_EQ(p.wallet.Balance(currency), c.after) << c.what;
        }
        ProgressStore s;
        Progress p = s.View();
        // The view refers to the store's own fields, so a count written to s is what the wallet
        // sees.
        s.soulStone[4] = c.balance;
        EXPECT_EQ(p.wallet.TryPayStones(4, c.pay), c.paid) << c.what;
        EXPECT_EQ(s.soulStone[4], c.after) << c.what;
    }

    ProgressStore s;
    Progress p = s.View();
    // Three below the limit plus 10 would overflow by 7, so the balance stops at INT_MAX. The
    // stones below do the same with 5 on top of one below the limit.
    s.totalDiamond = INT_MAX - 3;
    p.wallet.Grant(Currency::Diamond, 10);
    EXPECT_EQ(s.totalDiamond, INT_MAX);
    s.soulStone[2] = INT_MAX - 1;
    p.wallet.GrantStones(2, 5);
    EXPECT_EQ(s.soulStone[2], INT_MAX);
    // A negative count is handed out as 0 and the field is set to 0, so the caller never receives
    // a negative number of stones.
    s.soulStone[5] = -4;
    EXPECT_EQ(p.wallet.TakeAllStones(5), 0);
    EXPECT_EQ(s.soulStone[5], 0);
    // A normal count is returned whole and the field emptied, so the same stones cannot be taken
    // twice.
    s.soulStone[5] = 12;
    EXPECT_EQ(p.wallet.TakeAllStones(5), 12);
    EXPECT_EQ(s.soulStone[5], 0);
}

}  // namespace
