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
tap btnBuy               # the store's confirmation
tap btnOK                # its "completed" alert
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
// The card's button, the store's confirmation and the alert with its outcome.
const std::string kBuyCard = "tap btnBuy0\ntap btnBuy\ntap btnOK\n";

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
    auto gm = play("2026-12-28", "success", kBuyCard + "tap btnBuy0\n");
    EXPECT_EQ(gm["MonthCardBonus"][0], 362);
    EXPECT_EQ(gm["countDayMonthCard"][0], 362);
    EXPECT_EQ(gm["totalDiamond"], 200 + 200);
    // Its last day.
    gm = play("2027-01-26", "success", "tap btnBuy0\n");
    EXPECT_EQ(gm["countDayMonthCard"][0], 26);
    EXPECT_EQ(gm["totalDiamond"], 200 + 2 * 200);
    // Over: the same button buys again (the store refuses this time, so nothing changes).
    gm = play("2027-01-27", "failure", kBuyCard);
    EXPECT_EQ(gm["MonthCardBonus"][0], 362);
    EXPECT_EQ(gm["totalDiamond"], 200 + 2 * 200);
    EXPECT_NE(ReadFile(dir.File("err")).find("The purchase of product Normal Card has failed."),
              std::string::npos)
        << ReadFile(dir.File("err"));
}

TEST(StorePlay, FlippingTheDeviceDatePaysAMonthCardOncePerDate) {
    TempDir dir;
    auto gm = PlayMonthCardDay(dir, "2026-04-10", "success", kBuyCard + "tap btnBuy0\n");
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
    gm = PlayMonthCardDay(dir, "2027-04-15", "failure", kBuyCard);
    EXPECT_EQ(gm["totalDiamond"], 200 + 2 * 200);
}

TEST(StorePlay, ADoubleClickOnTheShopsBuyButtonBuysNothing) {
    TempDir dir;
    WriteFile(dir.File("settings.json"), kStoreSucceeds);
    // Both clicks at the shop's first "Buy" (canvas 400,512); the second lands on the
    // confirmation's "Buy", which lies right over it: the box takes no tap in its first moments.
    WriteFile(dir.File("double.play"), R"(option --scene LoadingSelectMap
until scene:SelectMap
tap btnDiamondAdd
wait 0.6
tap 400,512
wait 0.1
tap 400,512
wait 1
)");
    const std::string common = "--data-dir " + dir.File("data") + " --config " + dir.File("settings.json");
    ASSERT_EQ(RunGame(common + " --input " + dir.File("double.play") + " --report " + dir.File("r.json"),
                      dir.File("err")),
              0)
        << ReadFile(dir.File("err"));
    const auto report = nlohmann::json::parse(ReadFile(dir.File("r.json")));
    EXPECT_EQ(report["GameManager"]["totalDiamond"], 200);
    const auto& tappable = report["ui"]["tappable"];
    EXPECT_NE(std::find(tappable.begin(), tappable.end(), "btnBuy"), tappable.end()) << "still asking";
}

TEST(StorePlay, AWindowRecordingOfDialogsReplaysHeadlessToTheSameReport) {
    TempDir dir;
    WriteFile(dir.File("settings.json"), kStoreSucceeds);
    // Buy, cancel, OK; buy, confirm, OK.
    WriteFile(dir.File("session.play"), R"(option --seed 5
option --scene LoadingSelectMap
until scene:SelectMap
tap btnDiamondAdd
tap btnBuy0
tap btnCancel
tap btnOK
tap btnBuy0
tap btnBuy
tap btnOK
wait 0.5
)");
    // The window runs in real time: 8 s cover the session.
    const std::string config = " --config " + dir.File("settings.json") + " --frames 480";
    const std::string window = std::string("SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ") +
                               OAK_GAME_BINARY + " --assets " + OAK_ASSET_DIR + " --data-dir " + dir.File("w") +
                               config + " --input " + dir.File("session.play") + " --record " +
                               dir.File("rec.play") + " --report " + dir.File("window.json") + " 2>" +
                               dir.File("werr");
    ASSERT_EQ(WEXITSTATUS(std::system(window.c_str())), 0) << ReadFile(dir.File("werr"));
    ASSERT_EQ(RunGame("--data-dir " + dir.File("h") + config + " --input " + dir.File("rec.play") +
                          " --report " + dir.File("headless.json"),
                      dir.File("herr")),
              0)
        << ReadFile(dir.File("herr"));
    const std::string w = ReadFile(dir.File("window.json"));
    EXPECT_NE(w.find("\"totalDiamond\":450"), std::string::npos) << w.substr(0, 600);
    EXPECT_EQ(ReadFile(dir.File("headless.json")), w);
}
