// The mission panel on the world map: rows, claims with their floating number and flying
// tokens, the map's mission marker, and a finished ladder.
#include "ChestTestSupport.h"
#include "battle/TextMeshController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/mission/BonusMissionController.h"
#include "meta/mission/MissionRules.h"
#include "meta/mission/SystemMissionController.h"
#include "state/Progress.h"

namespace {

using chesttest::ChestFixture;

// Drives the mission panel through the real map scene and checks both the screen and the stored
// progress behind it. A test sets GameManager's progress first, then calls Open, which builds the
// map, asks it for the panel and waits. Taps on the named buttons then change receive and the
// currency totals, and the rows, numbers, tokens and map marker are compared with them. The order
// matters because starting the map rewrites part of that progress.
class MissionPanelTest : public ChestFixture {
protected:
    // Returns null when the map or the panel is not there, so callers assert on the result or on
    // map_ before using either. The map stays in map_ for MarkerShown.
    SystemMissionController* Open() {
        map_ = OpenMap();
        if (!map_) return nullptr;
        map_->LoadResource(SelectMapController::kPanelMissions);
        Seconds(0.6);
        return Find<SystemMissionController>();
    }
    bool MarkerShown() const { return map_->pointRedMission && map_->pointRedMission->activeSelf(); }
    SelectMapController* map_ = nullptr;
};

TEST_F(MissionPanelTest, ANewPlayersRowsShowStepOneAndNoClaim) {
    SystemMissionController* p = Open();
    ASSERT_NE(p, nullptr);
    const RewardData one = *ReadDataController::ds->GetRewardAtLevel(1);
    const BonusMissionController* row = p->rows[0].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->textMeshProgress->text, "Progress : 0 / " + std::to_string(one.tongguan));
    EXPECT_EQ(row->texhMeshCoin->text, "X " + std::to_string(one.tongguanjl));
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(Tappable("btnReceive" + std::to_string(k))) << k;
    EXPECT_FALSE(MarkerShown());
    ASSERT_TRUE(Tap("btnclose"));
    Seconds(0.6);
    EXPECT_EQ(Find<SystemMissionController>(), nullptr);
}

TEST_F(MissionPanelTest, ASkillClaimPaysDiamondsWithCyanNumbersAndDiamondTokens) {
    GameManager::progressMission[3] = 1'000'000;
    SystemMissionController* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(MarkerShown());
    const int diamonds = GameManager::totalDiamond;
    // Read before the tap: Row describes the next unclaimed step, so after the claim it would give
    // the reward of step 2.
    const int reward = MissionRules::Row(Progress::Live(), ReadDataController::Service(), 3).Bonuscoin;
    ASSERT_TRUE(Tap("btnReceive3"));
    EXPECT_EQ(GameManager::totalDiamond, diamonds + reward);
    EXPECT_EQ(GameManager::receive[3], 1);
    const auto* number = Find<TextMeshController>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->textMesh->text, std::to_string(reward));
    EXPECT_EQ(number->textMesh->color.r, 0);
    EXPECT_EQ(number->textMesh->color.g, 1);
    Seconds(0.3);  // one token a frame: 0.005 s apart is less than a frame
    int tokens = 0;
    for (const auto& obj : Engine::Objects()) {
        // An object marked for destruction can still be in the engine's list, so it is left out of
        // the count.
        if (obj->isDestroying() || obj->name != "bnsReward") continue;
        ++tokens;
        EXPECT_EQ(obj->GetComponentInChildren<SpriteRenderer>()->sprite(), "diamond");
        EXPECT_GT(obj->GetComponent<Rigidbody2D>()->velocity().y, 0) << "flung upwards";
    }
    EXPECT_EQ(tokens, SystemMissionController::kTokens);
    EXPECT_TRUE(Tappable("btnReceive3")) << "the next step is met already";
    Seconds(1.5);
    EXPECT_EQ(CountNamed("bnsReward"), 0) << "the tokens go by themselves";
}

TEST_F(MissionPanelTest, ClaimingTheLastMetStepPutsTheMarkerOut) {
    GameManager::key_stage = 2;  // kind 0 is rewritten from key_stage when the map starts
    Open();
    ASSERT_NE(map_, nullptr);
    EXPECT_EQ(GameManager::progressMission[0], 2);
    EXPECT_TRUE(MarkerShown());
    const int coins = GameManager::totalCoin;
    ASSERT_TRUE(Tap("btnReceive0"));
    // With a progress of 2, the targets 1 and 2 are both met. Two claims bring receive[0] to 2,
    // and the third step is out of reach, which disables the button and hides the marker.
    ASSERT_TRUE(Tap("btnReceive0"));
    EXPECT_FALSE(Tappable("btnReceive0"));
    EXPECT_EQ(GameManager::receive[0], 2);
    EXPECT_GT(GameManager::totalCoin, coins);
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(CountNamed("bnsReward") > 0, true);
    EXPECT_EQ(Find<TextMeshController>()->textMesh->color.r, 1) << "coins keep the template's colour";
}

TEST_F(MissionPanelTest, AFinishedLadderReadsMax) {
    // receive counts the steps claimed, so 120 means the whole ladder is done. progressMission[1]
    // is not set here, yet the row must show the last target on both sides of the slash.
    GameManager::receive[1] = 120;
    SystemMissionController* p = Open();
    ASSERT_NE(p, nullptr);
    const BonusMissionController* row = p->rows[1].Get();
    const std::string t = std::to_string(ReadDataController::ds->GetRewardAtLevel(120)->starNum);
    EXPECT_EQ(row->textMeshReceive->text, "Max");
    EXPECT_EQ(row->textMeshProgress->text, "Progress : " + t + " / " + t);
    EXPECT_EQ(row->buttonReceive->GetComponent<SpriteRenderer>()->sprite(), "yilingbut");
    EXPECT_FALSE(Tappable("btnReceive1"));
}

}  // namespace
