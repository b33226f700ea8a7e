// The once-a-day refresh (goblin mine counter and sign-in calendar) and the checks behind the
// map's buttons, called without the scene.
#include "MapTestSupport.h"
#include "engine/platform/Http.h"
#include "meta/map/MapRules.h"
#include "state/CalendarDay.h"
#include "support/RulesKit.h"

using namespace maptest;

namespace {
constexpr DateTimeValue kDay41{2026, 2, 10};
using Calendar = std::array<int, GameManager::kSignInDays>;
Calendar Cal(std::initializer_list<int> head, int rest) {
    Calendar c;
    c.fill(rest);
    std::copy(head.begin(), head.end(), c.begin());
    return c;
}
}  // namespace

TEST(MapRulesTest, NewDayMovesTheCalendarOn) {
    struct Case {
        Calendar before, after;
    };
    const Case cases[] = {
        {Cal({}, 0), Cal({1}, 0)},               // first day: day 1 claimable
        {Cal({2, 2, 0}, 0), Cal({2, 2, 1}, 0)},  // the next locked day opens
        {Cal({2, 1}, 0), Cal({2, 1}, 0)},        // an unclaimed day waits: no change
        {Cal({}, 2), Cal({1}, 0)},               // a full calendar starts again
        {Cal({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}, 2),
         Cal({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}, 2)},
    };
    for (const Case& c : cases) {
        GameManager::ResetToDefaults();
        GameManager::BonusSignIn = c.before;
        GameManager::countGolbin = 1;
        GameManager::_saveDay = 40;
        EXPECT_TRUE(MapRules::ApplyNewDay(kDay41));
        EXPECT_EQ(GameManager::BonusSignIn, c.after);
        EXPECT_EQ(GameManager::countGolbin, 0);
        EXPECT_EQ(GameManager::_saveDay, 41);
    }
    GameManager::countGolbin = 1;
    EXPECT_FALSE(MapRules::ApplyNewDay(kDay41)) << "same day";
    EXPECT_EQ(GameManager::countGolbin, 1);
    GameManager::ResetToDefaults();
}

TEST(MapRulesTest, OnlyALaterDateIsANewDay) {
    GameManager::ResetToDefaults();
    ASSERT_TRUE(MapRules::ApplyNewDay(kDay41));
    EXPECT_EQ(GameManager::_saveDate, CalendarDay::FromDate(2026, 2, 10));
    GameManager::BonusSignIn[0] = 2;  // day 1 claimed
    GameManager::countGolbin = 1;
    // A clock set back a day, or a year: nothing opens again, the calendar stays.
    EXPECT_FALSE(MapRules::ApplyNewDay({2026, 2, 9}));
    EXPECT_FALSE(MapRules::ApplyNewDay({2025, 2, 11}));
    EXPECT_EQ(GameManager::countGolbin, 1);
    EXPECT_EQ(GameManager::BonusSignIn[1], 0);
    EXPECT_EQ(GameManager::_saveDay, 41);
    // The same day of the year a year later is a new day.
    EXPECT_TRUE(MapRules::ApplyNewDay({2027, 2, 10}));
    EXPECT_EQ(GameManager::countGolbin, 0);
    EXPECT_EQ(GameManager::BonusSignIn[1], 1);
    // A save from before the day numbers: its day of the year is the latest such day not after
    // today (day 41 of 2027 here, so the 10th is the same day and the 11th a new one).
    GameManager::_saveDate = 0;
    EXPECT_FALSE(MapRules::ApplyNewDay({2027, 2, 10}));
    EXPECT_TRUE(MapRules::ApplyNewDay({2027, 2, 11}));
    GameManager::ResetToDefaults();
}

TEST(MapRulesTest, SignInOpensOncePerRunWhileADayIsOpen) {
    GameManager::ResetToDefaults();
    GameManager::BonusSignIn = Cal({2, 1}, 0);
    EXPECT_TRUE(MapRules::TakeSignInShow());
    EXPECT_FALSE(MapRules::TakeSignInShow());
    GameManager::countBonusSignIn = 0;
    GameManager::BonusSignIn.fill(2);
    EXPECT_FALSE(MapRules::TakeSignInShow()) << "every day claimed";
    EXPECT_EQ(GameManager::countBonusSignIn, 0);
    GameManager::ResetToDefaults();
}

TEST(MapRulesTest, RefreshDateFromTheReply) {
    const std::string good = R"({"time_zone":{"current_time":"2024-12-31 08:00:00","code":"UTC"}})";
    // Anything but a time leaves the day as it is: the device's date would let a player who
    // blocks the service pick the day.
    EXPECT_FALSE(MapRules::RefreshDate(true, "")) << "failed without a body";
    EXPECT_FALSE(MapRules::RefreshDate(true, "Unauthorized")) << "a 401 with a body";
    EXPECT_FALSE(MapRules::RefreshDate(false, "<html>Sign in to the network</html>")) << "a portal page";
    EXPECT_FALSE(MapRules::RefreshDate(false, ""));
    EXPECT_FALSE(MapRules::RefreshDate(false, "{\"time_zone\":{\"current_time\":\"soon\"}}"));
    EXPECT_EQ(MapRules::RefreshDate(false, good)->DayOfYear(), 366);
}

TEST(MapRulesTest, GoblinMineAndDragonReset) {
    GameManager::ResetToDefaults();
    GameManager::key_stage = 10;
    EXPECT_EQ(MapRules::PressGoblinMine(), MapRules::MineEntry::Enter);
    EXPECT_EQ(MapRules::PressGoblinMine(), MapRules::MineEntry::ComeTomorrow);
    EXPECT_EQ(GameManager::countGolbin, 1);
    GameManager::countGolbin = 0;
    GameManager::key_stage = 9;
    EXPECT_EQ(MapRules::PressGoblinMine(), MapRules::MineEntry::Locked);
    EXPECT_EQ(MapRules::PressGoblinMine(), MapRules::MineEntry::ComeTomorrow);

    GameManager::totalDiamond = 450;
    GameManager::key_stageDragon = 42;
    for (int cost : {100, 150, 200}) {
        EXPECT_EQ(MapRules::DragonResetCost(), cost);
        EXPECT_TRUE(MapRules::ResetDragon());
        GameManager::key_stageDragon = 42;
    }
    EXPECT_EQ(GameManager::totalDiamond, 0);
    EXPECT_FALSE(MapRules::ResetDragon());
    EXPECT_EQ(GameManager::key_stageDragon, 42);
    EXPECT_EQ(MapRules::DragonResetCost(), 250);
    GameManager::ResetToDefaults();
}

TEST(MapRulesTest, StarTextAndLocks) {
    GameManager::ResetToDefaults();
    EXPECT_EQ(MapRules::StarText(), "0 /3");
    GameManager::key_stage = 120;
    GameManager::totalStars = 360;
    EXPECT_EQ(MapRules::StarText(), "360 /363");
    const std::pair<int, int> locks[] = {{0, -1}, {1, -1}, {3, -1}, {5, -1}, {6, -1}};
    for (auto [id, notice] : locks) EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(id)), notice);
    GameManager::key_stage = 4;
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(4)), 10);
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(2)), 11);
    GameManager::key_stage = 7;
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(4)), -1);
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(2)), 11);
    GameManager::key_stage = 8;
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(2)), -1);
    GameManager::ResetToDefaults();
}

// ---- The refresh as the map runs it ---------------------------------------------------------------

class MapDailyTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        signIn_ = FakePanel("SelectMap/SignIn");
    }
    int* signIn_ = nullptr;
};

TEST_F(MapDailyTest, TwoVisitsOnOneDayThenANewRunOnTheNextDay) {
    services_.device->now = {2024, 3, 15, 10, 0, 0};  // day 75
    GameManager::countGolbin = 1;
    OpenMap();
    Seconds(0.2);
    EXPECT_EQ(GameManager::_saveDay, 75);
    EXPECT_EQ(GameManager::countGolbin, 0);
    EXPECT_EQ(GameManager::BonusSignIn[0], 1);
    EXPECT_EQ(*signIn_, 1);

    GameManager::countGolbin = 1;  // the mine was used today
    OpenMap();
    Seconds(0.2);
    EXPECT_EQ(GameManager::countGolbin, 1) << "same day: no second refresh";
    EXPECT_EQ(*signIn_, 1);

    // The game is closed and started again the next day: a new run.
    GameManager::countBonusSignIn = 0;
    services_.device->now = {2024, 3, 16, 8, 0, 0};
    OpenMap();
    Seconds(0.2);
    EXPECT_EQ(GameManager::_saveDay, 76);
    EXPECT_EQ(GameManager::countGolbin, 0);
    EXPECT_EQ(GameManager::BonusSignIn[0], 1) << "day 1 still unclaimed";
    EXPECT_EQ(*signIn_, 2);
    OpenMap();
    Seconds(0.2);
    EXPECT_EQ(*signIn_, 2) << "the sign-in panel opens by itself once per run";
}

TEST_F(MapDailyTest, UnreachableTimeServiceMeansNoRefresh) {
    // A loopback port nobody listens on: the request fails with no body.
    Settings::SetString("timeService.url", "http://127.0.0.1:9");
    Settings::SetString("timeService.accessKey", "a7c2d94b0f8e61d3b5a09c7e2f4d1b68");
    GameManager::countGolbin = 1;
    SelectMapController* map = OpenMap();
    EXPECT_EQ(map->OnlineTimeUrl, "http://127.0.0.1:9/check?access_key=a7c2d94b0f8e61d3b5a09c7e2f4d1b68");
    for (int i = 0; i < 600 && GameManager::_saveDay == 0 && Http::PendingCount() > 0; ++i) Frames(1);
    Seconds(0.3);
    EXPECT_EQ(GameManager::_saveDay, 0);
    EXPECT_EQ(GameManager::countGolbin, 1);
    EXPECT_EQ(*signIn_, 0);
}
