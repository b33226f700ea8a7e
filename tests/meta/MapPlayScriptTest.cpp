// From a fresh install to the second stage: the real program plays a script that taps the
// player's way through the menu, the map, the team panel and a battle, then comes home.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Prefs.h"
#include "support/SavedGameRun.h"

namespace {

bool Has(const nlohmann::json& list, const std::string& name) {
    for (const auto& n : list)
        if (n == name) return true;
    return false;
}

}  // namespace

TEST(MapPlayScriptTest, FreshInstallPlaysStageOneAndComesBackToStageTwo) {
    const auto dir = testkit::FreshRunFolder("test_meta_scratch", "MapPlayScript");
    const auto data = dir / "data";
    const auto r = testkit::RunForReport(dir, testkit::ScriptArg("map_first_stage.play"));
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], "SelectMap");
    EXPECT_EQ(r["battle"]["outcome"], "won");
    EXPECT_EQ(r["GameManager"]["key_stage"], 1);
    EXPECT_GE(r["GameManager"]["key_star"][0], 1);
    // The battle figure is what the win panel showed: the drops and the first clear's reward.
    EXPECT_EQ(r["battle"]["diamondInStage"], r["GameManager"]["totalDiamond"].get<int>() - 200);
    const auto& tappable = r["ui"]["tappable"];
    EXPECT_TRUE(Has(tappable, "Stage2")) << tappable.dump();
    EXPECT_FALSE(Has(tappable, "Stage3"));

    // What the map saved when it opened again.
    Prefs::Open(data.string());
    EXPECT_EQ(Prefs::GetInt("key_stage", -1), 1);
    Prefs::Close();

    // Within a minute of the first backup, the file is damaged: the win was in the newest copy.
    std::filesystem::resize_file(data / "prefs.sqlite", 0);
    testkit::WriteFile(data / "prefs.sqlite", std::string(4096, 'x'));
    const auto again = testkit::RunForReport(dir, "--frames 2");
    EXPECT_EQ(again["GameManager"]["key_stage"], 1);
}

TEST(MapPlayScriptTest, AClockSetBackOpensNothingAndTheSameDayAYearLaterIsANewDay) {
    // A save from before the day numbers: today's refresh done (1 June 2026), the mine used.
    const auto dir = testkit::FreshRunFolder("test_meta_scratch", "MapClockBack");
    GameManager::ResetToDefaults();
    GameManager::Tutorial = 11;
    GameManager::key_stage = 30;
    GameManager::_saveDay = testkit::kRunDay;
    GameManager::countGolbin = 1;
    GameManager::BonusSignIn[0] = 2;
    testkit::SaveForRun(dir);
    GameManager::ResetToDefaults();
    auto visit = [&](const std::string& day) {
        testkit::WriteFile(dir / "settings.json", R"({"device": {"now": ")" + day + R"(T10:00:00"}})");
        return testkit::RunForReport(dir, "--config " + (dir / "settings.json").string() +
                                              " --scene LoadingSelectMap --seconds 3")["GameManager"];
    };
    // The first start reads the day number from the day of the year (today: the same day).
    auto gm = visit("2026-06-01");
    EXPECT_EQ(gm["_saveDate"], 20605) << "1 June 2026";
    EXPECT_EQ(gm["countGolbin"], 1);
    gm = visit("2026-05-31");
    EXPECT_EQ(gm["countGolbin"], 1) << "a day back is not a new day";
    EXPECT_EQ(gm["BonusSignIn"][1], 0);
    EXPECT_EQ(gm["_saveDay"], testkit::kRunDay);
    gm = visit("2027-06-01");
    EXPECT_EQ(gm["countGolbin"], 0) << "the same day of the year, a year on";
    EXPECT_EQ(gm["BonusSignIn"][1], 1);
    EXPECT_EQ(gm["_saveDay"], testkit::kRunDay);
    EXPECT_EQ(gm["_saveDate"], 20970) << "1 June 2027";
}

TEST(MapPlayScriptTest, AutoplayClaimsANewDaysSignInAndPlaysTheNextStage) {
    const auto dir = testkit::FreshRunFolder("test_meta_scratch", "AutoplaySignIn");
    GameManager::ResetToDefaults();
    GameManager::Tutorial = 11;
    GameManager::countStart = 1;
    GameManager::key_stage = 1;
    GameManager::allHeroBattle = {0, -1, -1, -1};
    GameManager::_saveDay = testkit::kRunDay - 1;  // yesterday: the sign-in panel opens
    testkit::SaveForRun(dir);
    GameManager::ResetToDefaults();
    const std::string config = "--seed 3 --config " + (dir / "settings.json").string();
    const auto r = testkit::RunForReport(dir, config + " --scene LoadingSelectMap --autoplay --until battle-end");
    EXPECT_EQ(r["GameManager"]["BonusSignIn"][0], 2) << "today's reward claimed";
    EXPECT_NE(r["battle"]["outcome"], "none");

    // Without the autoplay the run waits on the panel, and its line says which.
    GameManager::ResetToDefaults();
    GameManager::Tutorial = 11;
    GameManager::_saveDay = testkit::kRunDay - 1;
    testkit::SaveForRun(dir);
    GameManager::ResetToDefaults();
    const int status = testkit::RunGame("--data-dir " + (dir / "data").string() + " " + config +
                                            " --scene LoadingSelectMap --until scene:GamePlay --max-seconds 3",
                                        dir / "err");
    EXPECT_EQ(status, 1);
    EXPECT_NE(testkit::ReadFile(dir / "err").find("without reaching --until scene:GamePlay; open panel: SelectMap/SignIn"),
              std::string::npos)
        << testkit::ReadFile(dir / "err");
}
