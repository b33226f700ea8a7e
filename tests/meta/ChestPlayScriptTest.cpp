// The chest through the real program: a play script opens the chest panel from the map, buys a
// single draw and closes everything; the report shows the diamonds taken and the hero given.
// And the tutorial's free chest, taken by the hand alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "state/GameManager.h"
#include "support/SavedGameRun.h"

namespace {

/// Saves the progress `prepare` sets up, plays `script` on it headless and returns the report.
/// Today's refresh is done, so the sign-in does not open over the map.
template <typename Prepare>
nlohmann::json Play(const std::string& name, const std::string& script, Prepare prepare) {
    return testkit::PlayPrepared("test_chest_scratch", name, script, prepare);
}

TEST(ChestPlayScript, MapChestSingleDrawTakesTheDiamondsAndGivesTheFirstHero) {
    const auto report = Play("play_chest_single", "chest-single.play", [] {
        GameManager::Tutorial = 10;  // tutorial over: the first chest hero is hero index 7
        GameManager::totalDiamond = 200;
    });
    ASSERT_TRUE(report.is_object());
    const auto& gm = report["GameManager"];
    EXPECT_EQ(report["scene"], "SelectMap");
    EXPECT_EQ(gm["totalDiamond"], 20);
    EXPECT_EQ(gm["levelHero"][7], 1);
    EXPECT_EQ(gm["levelStarHero"][7], 1);
    EXPECT_EQ(gm["Tutorial"], 11);
    EXPECT_TRUE(report["ui"]["panels"].empty()) << "the reward view and the panel closed";
    EXPECT_TRUE(report["ui"]["notices"].empty());
}

TEST(ChestPlayScript, TheTutorialsFreeChestByTheHandGivesHeroTwoAndPointsAtStageTwo) {
    const auto report = Play("play_tutorial_chest", "tutorial-chest.play", [] {
        GameManager::Tutorial = 1;  // the first battle won
        GameManager::key_stage = 1;
        GameManager::key_star[0] = 3;
    });
    ASSERT_TRUE(report.is_object());
    const auto& gm = report["GameManager"];
    EXPECT_EQ(gm["Tutorial"], 2);
    EXPECT_EQ(gm["totalDiamond"], 200) << "the tutorial's chest is free";
    EXPECT_EQ(gm["levelHero"][1], 1);
    EXPECT_EQ(gm["levelStarHero"][1], 1);
    EXPECT_TRUE(report["ui"]["panels"].empty());
    const auto& tappable = report["ui"]["tappable"];
    ASSERT_FALSE(tappable.empty());
    EXPECT_EQ(tappable[0], "Tutorial") << "the map's hand, on stage 2";
}

}  // namespace
