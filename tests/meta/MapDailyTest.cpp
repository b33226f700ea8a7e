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
class MapRulesTest : public ::testing::Test, protected testkit::RulesProgress {};
}  // namespace

TEST_F(MapRulesTest, NewDayMovesTheCalendarOn) {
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
        s = ProgressStore{};
        s.BonusSignIn = c.before;
        s.countGolbin = 1;
        s._saveDay = 40;
        EXPECT_TRUE(MapRules::ApplyNewDay(p, kDay41));
        EXPECT_EQ(s.BonusSignIn, c.after);
        EXPECT_EQ(s.countGolbin, 0);
        EXPECT_EQ(s._saveDay, 41);
    }
    s.countGolbin = 1;
    EXPECT_FALSE(MapRules::ApplyNewDay(p, kDay41)) << "same day";
    EXPECT_EQ(s.countGolbin, 1);
}

TEST_F(MapRulesTest, OnlyALaterDateIsANewDay) {
    ASSERT_TRUE(MapRules::ApplyNewDay(p, kDay41));
    EXPECT_EQ(s._saveDate, CalendarDay::FromDate(2026, 2, 10));
    s.BonusSignIn[0] = 2;  // day 1 claimed
    s.countGolbin = 1;
    // A clock set back a day, or a year: nothing opens again, the calendar stays.
    EXPECT_FALSE(MapRules::ApplyNewDay(p, {2026, 2, 9}));
    EXPECT_FALSE(MapRules::ApplyNewDay(p, {2025, 2, 11}));
    EXPECT_EQ(s.countGolbin, 1);
    EXPECT_EQ(s.BonusSignIn[1], 0);
    EXPECT_EQ(s._saveDay, 41);
    // The same day of the year a year later is a new day.
    EXPECT_TRUE(MapRules::ApplyNewDay(p, {2027, 2, 10}));
    EXPECT_EQ(s.countGolbin, 0);
    EXPECT_EQ(s.BonusSignIn[1], 1);
    // A save from before the day numbers: its day of the year is the latest such day not after
    // today (day 41 of 2027 here, so the 10th is the same day and the 11th a new one).
    s._saveDate = 0;
    EXPECT_FALSE(MapRules::ApplyNewDay(p, {2027, 2, 10}));
    EXPECT_TRUE(MapRules::ApplyNewDay(p, {2027, 2, 11}));
}

TEST_F(MapRulesTest, SignInOpensOncePerRunWhileADayIsOpen) {
    s.BonusSignIn = Cal({2, 1}, 0);
    EXPECT_TRUE(MapRules::TakeSignInShow(p));
    EXPECT_FALSE(MapRules::TakeSignInShow(p));
    s.countBonusSignIn = 0;
    s.BonusSignIn.fill(2);
    EXPECT_FALSE(MapRules::TakeSignInShow(p)) << "every day claimed";
    EXPECT_EQ(s.countBonusSignIn, 0);
}

TEST_F(MapRulesTest, RefreshDateFromTheReply) {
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

TEST_F(MapRulesTest, GoblinMineAndDragonReset) {
    s.key_stage = 10;
    EXPECT_EQ(MapRules::PressGoblinMine(p), MapRules::MineEntry::Enter);
    EXPECT_EQ(MapRules::PressGoblinMine(p), MapRules::MineEntry::ComeTomorrow);
    EXPECT_EQ(s.countGolbin, 1);
    s.countGolbin = 0;
    s.key_stage = 9;
    EXPECT_EQ(MapRules::PressGoblinMine(p), MapRules::MineEntry::Locked);
    EXPECT_EQ(MapRules::PressGoblinMine(p), MapRules::MineEntry::ComeTomorrow);

    s.totalDiamond = 450;
    s.key_stageDragon = 42;
    for (int cost : {100, 150, 200}) {
        EXPECT_EQ(MapRules::DragonResetCost(p), cost);
        EXPECT_TRUE(MapRules::ResetDragon(p));
        s.key_stageDragon = 42;
    }
    EXPECT_EQ(s.totalDiamond, 0);
    EXPECT_FALSE(MapRules::ResetDragon(p));
    EXPECT_EQ(s.key_stageDragon, 42);
    EXPECT_EQ(MapRules::DragonResetCost(p), 250);
}

TEST_F(MapRulesTest, StarTextAndLocks) {
    EXPECT_EQ(MapRules::StarText(p), "0 /3");
    s.key_stage = 120;
    s.totalStars = 360;
    EXPECT_EQ(MapRules::StarText(p), "360 /363");
    const std::pair<int, int> locks[] = {{0, -1}, {1, -1}, {3, -1}, {5, -1}, {6, -1}};
    for (auto [id, notice] : locks)
        EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(p, id)), notice);
    s.key_stage = 4;
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(p, 4)), 10);
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(p, 2)), 11);
    s.key_stage = 7;
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(p, 4)), -1);
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(p, 2)), 11);
    s.key_stage = 8;
    EXPECT_EQ(testkit::NoticeNumber(MapRules::LowerBarRefusal(p, 2)), -1);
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
