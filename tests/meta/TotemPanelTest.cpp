// The totem panel: the opening texts, choosing a totem, raising it to the top, the notice.
#include "CastleTestSupport.h"
#include "engine/render/TextMesh.h"
#include "meta/totem/SystemTotemController.h"
#include "services/NotificeController.h"

namespace {

using castletest::CastleFixture;

// Opens the totem panel from the map and follows one choice and its raises through the widgets and
// the GameManager values. Open sets key_stage itself, while a test that needs diamonds sets them
// before calling it. The controller keeps the chosen totem in idTt, and the price, the description
// and the marker follow that choice.
class TotemPanelTest : public CastleFixture {
protected:
    SystemTotemController* Open() {
        GameManager::key_stage = 8;  // the panel's button opens at 8 passed stages
        SelectMapController* map = OpenMap();
        if (!map) return nullptr;
        OpenPanel(*map, 2);
        return Find<SystemTotemController>();
    }
    static std::string TextOf(const Ref<TextMesh>& t) { return t ? t->text : "<none>"; }
    // Works on its own copy, so the label keeps its line breaks while the test compares plain
    // wording.
    static std::string OneLine(std::string s) {
        for (char& ch : s)
            if (ch == '\n') ch = ' ';
        return s;
    }
};

TEST_F(TotemPanelTest, ANewPlayerSeesSixTotemsAtLevelOneWithTheFirstChosen) {
    SystemTotemController* c = Open();
    ASSERT_NE(c, nullptr);
    for (const auto& t : c->textMeshLevelTotem) EXPECT_EQ(TextOf(t), "Lv:1");
    EXPECT_EQ(c->idTt, 0);
    EXPECT_EQ(c->price, 50);
    EXPECT_EQ(TextOf(c->textMeshPrice), "50");
    EXPECT_EQ(OneLine(TextOf(c->textMeshDesTotem)), "MP increased by 20%");
    EXPECT_EQ(c->Selected->transform().parent(), &c->posTotem[0]->transform());
}

TEST_F(TotemPanelTest, ExactlyFiftyDiamondsRaiseTheFirstTotemThenTheNoticeShows) {
    // The first raise takes all 50 diamonds. The next one costs 100, so the second tap can only
    // bring up the notice and the level stays at 2.
    GameManager::totalDiamond = 50;
    SystemTotemController* c = Open();
    ASSERT_NE(c, nullptr);
    Tap("btnUpgrade");
    EXPECT_EQ(GameManager::totalDiamond, 0);
    EXPECT_EQ(GameManager::levelTotem[0], 2);
    EXPECT_EQ(TextOf(c->textMeshLevelTotem[0]), "Lv:2");
    EXPECT_EQ(TextOf(c->textMeshPrice), "100");
    EXPECT_EQ(CountNamed(SystemTotemController::kEffect), 1);
    Tap("btnUpgrade");
    Frames(1);
    const NotificeController* notice = Find<NotificeController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type, 6);
    EXPECT_EQ(GameManager::levelTotem[0], 2);
}

TEST_F(TotemPanelTest, TotemThreeRaisedToTheTopShowsMaxLevelAndTwentyFive) {
    // Four raises from level 1 to 5 cost 50 + 100 + 150 + 200 = 500, leaving nothing.
    GameManager::totalDiamond = 500;
    SystemTotemController* c = Open();
    ASSERT_NE(c, nullptr);
    Tap("Totem3");
    EXPECT_EQ(c->idTt, 3);
    // The marker is moved under the chosen totem's slot, so its parent must change along with
    // idTt.
    EXPECT_EQ(c->Selected->transform().parent(), &c->posTotem[3]->transform());
    for (int i = 0; i < 4; ++i) Tap("btnUpgrade");
    EXPECT_EQ(GameManager::totalDiamond, 0);
    EXPECT_EQ(TextOf(c->textMeshLevelTotem[3]), "Lv:5");
    EXPECT_EQ(TextOf(c->textMeshPrice), "Max level");
    EXPECT_EQ(OneLine(TextOf(c->textMeshDesTotem)), "Attack of castle and heroes increased by 25%");
    ExpectFinished("btnUpgrade");
    // The price label still receives its "Max level" text, but the label and its icon are both
    // switched off at the top.
    EXPECT_FALSE(c->textMeshPrice->gameObject().activeSelf());
    EXPECT_FALSE(c->iconPrice->activeSelf());
}

}  // namespace
