// The talent panel: locked and open icons, choosing a talent, buying levels, the notice, the reset.
#include <algorithm>

#include "CastleTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/talent/SystemTalentController.h"
#include "services/NotificeController.h"

namespace {

using castletest::CastleFixture;

// Opens the talent panel from the map, taps its objects by name and compares the widgets with the
// GameManager values behind them. A test sets levels, stars and stages before Open, so that the
// first texts and icons already reflect them. Open returns null when the map or the panel is not
// there, and each test asserts on that before it touches the controller. The same index names an
// icon object, its level entry and its price box.
class TalentPanelTest : public CastleFixture {
protected:
    SystemTalentController* Open() {
        SelectMapController* map = OpenMap();
        if (!map) return nullptr;
        OpenPanel(*map, 1);
        return Find<SystemTalentController>();
    }
    // The marker text makes a missing icon fail the comparison with a readable message instead of
    // a null access.
    static std::string Icon(int i) {
        GameObject* g = FindNamed("Talent" + std::to_string(i));
        return g ? g->GetComponent<SpriteRenderer>()->sprite() : "<none>";
    }
    // A missing object also gives false; the tests pair this with Icon, which tells the two cases
    // apart.
    static bool Choosable(int i) {
        GameObject* g = FindNamed("Talent" + std::to_string(i));
        return g && g->GetComponent<ClickArea>()->Pickable();
    }
    static std::string TextOf(const Ref<TextMesh>& t) { return t ? t->text : "<none>"; }
};

TEST_F(TalentPanelTest, ANewPlayerSeesTheFourRootsOpenAndTheRestGrey) {
    SystemTalentController* c = Open();
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < TalentRules::kCount; ++i) {
        // A branch is four talents long, so the roots are 0, 4, 8 and 12.
        const bool root = i % 4 == 0;
        EXPECT_EQ(Icon(i), root ? TalentRules::nameicon[i] : TalentRules::nameiconGray[i]) << i;
        EXPECT_EQ(Choosable(i), root) << i;
        EXPECT_FALSE(c->boxPrice[i]->activeSelf()) << i;
    }
    EXPECT_EQ(c->indexTree, 0);
    // The selection marker is a child of the chosen talent's slot, so checking its parent shows
    // where it sits.
    EXPECT_EQ(c->selected->transform().parent(), &c->posIconSkillTree[0]->transform());
    EXPECT_EQ(TextOf(c->textMeshNameSkill), "Power Shot");
    EXPECT_EQ(TextOf(c->textMeshUpgrade), "UPGRADE 2");
    EXPECT_EQ(TextOf(c->textMeshStars), "0");
}

TEST_F(TalentPanelTest, BuyingARootOpensTheNextTalentWhichShowsValueZero) {
    GameManager::totalStars = 2;
    SystemTalentController* c = Open();
    ASSERT_NE(c, nullptr);
    // The first level costs 2, which takes the whole balance. The button must then quote 3 for the
    // second level.
    Tap("btnUpgrade");
    EXPECT_EQ(GameManager::levelTalent[0], 1);
    EXPECT_EQ(GameManager::totalStars, 0);
    EXPECT_EQ(CountNamed(SystemTalentController::kEffect), 1);
    EXPECT_TRUE(c->boxPrice[0]->activeSelf());
    EXPECT_EQ(TextOf(c->textMeshlevelTalent[0]), "1");
    EXPECT_EQ(TextOf(c->textMeshStars), "0");
    EXPECT_EQ(TextOf(c->textMeshUpgrade), "UPGRADE 3");
    EXPECT_EQ(Icon(1), "ic1-2");
    EXPECT_TRUE(Choosable(1));

    Tap("Talent1");
    EXPECT_EQ(c->indexTree, 1);
    EXPECT_EQ(c->selected->transform().parent(), &c->posIconSkillTree[1]->transform());
    EXPECT_EQ(TextOf(c->textMeshNameSkill), "Fatal Shot");
    EXPECT_EQ(c->spriteIcon->sprite(), "ic1-2");
    // Talent 1 is open but still at level 0, so its description has to show the value 0%.
    EXPECT_NE(TextOf(c->textmeshDes).find("0%"), std::string::npos) << TextOf(c->textmeshDes);

    Tap("btnUpgrade");  // no stars left
    // A frame runs before the lookup, so that the notice raised by the tap can be found.
    Frames(1);
    const NotificeController* notice = Find<NotificeController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type, 3);
    EXPECT_EQ(GameManager::levelTalent[1], 0);
}

TEST_F(TalentPanelTest, ATalentAtTheTopShowsMaxLevelAndItsTopValue) {
    // Talent 12 is a root, so it can be tapped with the rest of its branch at 0. The 40 stars make
    // sure that the level cap, not the price, stops the purchase.
    GameManager::levelTalent[12] = 5;
    GameManager::totalStars = 40;
    SystemTalentController* c = Open();
    ASSERT_NE(c, nullptr);
    Tap("Talent12");
    EXPECT_EQ(TextOf(c->textMeshUpgrade), "MAX LEVEL");
    std::string des = TextOf(c->textmeshDes);
    // The description is broken into lines for display; with spaces in their place the wording can
    // be compared whatever the wrapping.
    std::replace(des.begin(), des.end(), '\n', ' ');
    EXPECT_EQ(des, "Increase bonus coins: 85%");
    ExpectFinished("btnUpgrade");
    EXPECT_EQ(GameManager::totalStars, 40);
    EXPECT_EQ(CountNamed(SystemTalentController::kEffect), 0);
}

TEST_F(TalentPanelTest, ResetGivesBackTheStarsOfThePassedStagesAndGreysTheBranches) {
    GameManager::key_stage = 2;
    // Two passed stages with 3 and 2 stars give the 5 stars expected after the reset, whatever
    // levels had been bought.
    GameManager::key_star[0] = 3;
    GameManager::key_star[1] = 2;
    GameManager::levelTalent[4] = 3;
    GameManager::levelTalent[5] = 1;
    GameManager::totalStars = 0;
    SystemTalentController* c = Open();
    ASSERT_NE(c, nullptr);
    Tap("Talent5");
    EXPECT_EQ(c->indexTree, 5);
    Tap("btnReset");
    EXPECT_EQ(GameManager::totalStars, 5);
    EXPECT_EQ(GameManager::levelTalent[4], 0);
    // Talent 5 was chosen, but the reset locks it again, so the choice has to fall back to talent
    // 0.
    EXPECT_EQ(c->indexTree, 0);
    EXPECT_EQ(TextOf(c->textMeshStars), "5");
    EXPECT_EQ(Icon(5), "gray6");
    EXPECT_FALSE(Choosable(5));
    EXPECT_FALSE(c->boxPrice[4]->activeSelf());
}

}  // namespace
