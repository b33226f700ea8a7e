// The store through the real program: from the world map's "+" to a completed purchase.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ServerTestSupport.h"

#include "support/GameRun.h"

namespace {

using namespace testkit;

using server_test::TempDir;

// The desktop store, scripted to succeed; the network is up whatever the machine says.
constexpr const char* kStoreSucceeds = R"({"store": {"initialised": true, "outcome": "success"},
                                           "network": {"online": true}})";

constexpr const char* kBuyDiamonds = R"(# map -> "+" of the diamonds -> the first offer, "250 Diamonds"
option --seed 3
option --scene LoadingSelectMap
until scene:SelectMap
tap btnDiamondAdd
tap btnBuy0
wait 0.5
)";

}  // namespace

TEST(StorePlay, BuyingTwoHundredFiftyDiamondsFromTheMap) {
    TempDir dir;
    WriteFile(dir.File("settings.json"), kStoreSucceeds);
    WriteFile(dir.File("buy.play"), kBuyDiamonds);
    const std::string common = "--data-dir " + dir.File("data") + " --config " + dir.File("settings.json");
    ASSERT_EQ(RunGame(common + " --input " + dir.File("buy.play") + " --report " + dir.File("r.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    const auto report = nlohmann::json::parse(ReadFile(dir.File("r.json")));
    EXPECT_EQ(report["GameManager"]["totalDiamond"], 200 + 250);
    EXPECT_EQ(report["GameManager"]["totalCoin"], 5000);
    const auto& notices = report["ui"]["notices"];
    EXPECT_NE(std::find(notices.begin(), notices.end(),
                        "The purchase of product 250 Diamonds has completed successfully."),
              notices.end())
        << notices.dump();
    EXPECT_NE(report["ui"]["panels"].dump().find("SelectMap/Shop"), std::string::npos);

    // A new run loads what was saved.
    ASSERT_EQ(RunGame(common + " --scene LoadingSelectMap --frames 2 --report " + dir.File("r2.json"),
                      dir.File("err2")),
              0)
        << ReadFile(dir.File("err2"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.File("r2.json")))["GameManager"]["totalDiamond"], 450);
}

namespace {
// Each day is its own run on the same save; the store answers with `outcome`.
nlohmann::json PlayMonthCardDay(const TempDir& dir, const std::string& day, const std::string& outcome,
                                const std::string& script) {
    WriteFile(dir.File("settings.json"), R"({"store": {"outcome": ")" + outcome +
                                             R"("}, "network": {"online": true}, "device": {"now": ")" + day +
                                             R"(T10:00:00"}})");
    WriteFile(dir.File("card.play"), "option --scene LoadingSelectMap\nuntil scene:SelectMap\ntap btnMonthCard\n" +
                                         script + "wait 0.5\n");
    EXPECT_EQ(RunGame("--data-dir " + dir.File("data") + " --config " + dir.File("settings.json") + " --input " +
                          dir.File("card.play") + " --report " + dir.File("r.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    return nlohmann::json::parse(ReadFile(dir.File("r.json")))["GameManager"];
}
}  // namespace

TEST(StorePlay, AMonthCardBoughtOnTheTwentyEighthOfDecemberRunsUntilTheTwentySixthOfJanuary) {
    TempDir dir;
    auto play = [&](const std::string& day, const std::string& outcome, const std::string& script) {
        return PlayMonthCardDay(dir, day, outcome, script);
    };
    // Bought (day 362), then today's claim.
    auto gm = play("2026-12-28", "success", "tap btnBuy0\nwait 0.5\ntap btnBuy0\n");
    EXPECT_EQ(gm["MonthCardBonus"][0], 362);
    EXPECT_EQ(gm["countDayMonthCard"][0], 362);
    EXPECT_EQ(gm["totalDiamond"], 200 + 200);
    // Its last day.
    gm = play("2027-01-26", "success", "tap btnBuy0\n");
    EXPECT_EQ(gm["countDayMonthCard"][0], 26);
    EXPECT_EQ(gm["totalDiamond"], 200 + 2 * 200);
    // Over: the same button buys again (the store refuses this time, so nothing changes).
    gm = play("2027-01-27", "failure", "tap btnBuy0\n");
    EXPECT_EQ(gm["MonthCardBonus"][0], 362);
    EXPECT_EQ(gm["totalDiamond"], 200 + 2 * 200);
    EXPECT_NE(ReadFile(dir.File("err")).find("The purchase of product Normal Card has failed."),
              std::string::npos)
        << ReadFile(dir.File("err"));
}

TEST(StorePlay, FlippingTheDeviceDatePaysAMonthCardOncePerDate) {
    TempDir dir;
    auto gm = PlayMonthCardDay(dir, "2026-04-10", "success", "tap btnBuy0\nwait 0.5\ntap btnBuy0\n");
    ASSERT_EQ(gm["totalDiamond"], 200 + 200);
    // The clock flipped between the 11th and the 10th: the 11th pays once, and from then on the
    // button is "Received" (disabled, so a script cannot tap it) on both dates.
    gm = PlayMonthCardDay(dir, "2026-04-11", "success", "tap btnBuy0\n");
    for (int flip = 0; flip < 3; ++flip) {
        for (const char* day : {"2026-04-10", "2026-04-11"}) {
            gm = PlayMonthCardDay(dir, day, "success", "");
            EXPECT_EQ(ReadFile(dir.File("r.json")).find("\"btnBuy0\""), std::string::npos) << day;
        }
    }
    EXPECT_EQ(gm["totalDiamond"], 200 + 2 * 200);
    EXPECT_EQ(gm["countDateMonthCard"][0], 20554) << "the 11th of April 2026";
    // A year later the card is over; the store refuses the purchase its button now offers.
    gm = PlayMonthCardDay(dir, "2027-04-15", "failure", "tap btnBuy0\n");
    EXPECT_EQ(gm["totalDiamond"], 200 + 2 * 200);
}
