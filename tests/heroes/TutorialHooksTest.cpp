// Where the hero panels put the tutorial hand and where they move it. The hand itself belongs
// to the tutorial; here a plain "Tutorial" resource stands in for it.
#include "HeroesTestSupport.h"
#include "heroes/HeroesTutorial.h"
#include "heroes/InfoHeroesController.h"
#include "heroes/SystemBattleController.h"
#include "heroes/SystemHeroesController.h"
#include "services/MetaPanel.h"

using namespace heroestest;

namespace {

class TutorialHooksTest : public HeroesFixture {
protected:
    void SetUp() override {
        HeroesFixture::SetUp();
        Resources::Register("Tutorial", [] { return GameObject::Create("Tutorial"); });
        kinds_.clear();
        MetaPanel::SetTutorialHook([this](GameObject&, int kind, Behaviour&) { kinds_.push_back(kind); });
        HeroesTutorial::SetRetargetHook(
            [this](GameObject&, int kind, Behaviour&) { kinds_.push_back(kind); });
    }
    void TearDown() override {
        MetaPanel::SetTutorialHook({});
        HeroesTutorial::SetRetargetHook({});
        HeroesFixture::TearDown();
    }
    static GameObject* Open(const std::string& resource) {
        GameObject* root = Resources::Instantiate(resource, GameObject::Create("pointMid"));
        Seconds(0.6);  // the hand comes once the panel has opened
        return root;
    }
    static int Hands() {
        int n = 0;
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying() && obj->name == "Tutorial") ++n;
        return n;
    }
    static void ExpectAt(const Ref<GameObject>& hand, Vec3 at) {
        ASSERT_TRUE(hand);
        EXPECT_FLOAT_EQ(hand->transform().position().x, at.x);
        EXPECT_FLOAT_EQ(hand->transform().position().y, at.y);
        EXPECT_FLOAT_EQ(hand->transform().position().z, MetaPanel::kTutorialZ);
    }
    static void ExpectAt(const Ref<GameObject>& hand, const std::string& name) {
        SCOPED_TRACE(name);
        ExpectAt(hand, Named(name)->transform().position());
    }
    std::vector<int> kinds_;
};

TEST_F(TutorialHooksTest, TeamPanelPointsAtHeroOneThenAtStart) {
    GameManager::Tutorial = 0;
    auto* team = Open("SelectMap/systemBattle")->GetComponent<SystemBattleController>();
    ExpectAt(team->_tutorial, "Card0");
    team->CheckPickHero(0);  // the hand's tap
    ExpectAt(team->_tutorial, "btnStart");
    EXPECT_EQ(kinds_, (std::vector<int>{0, 1}));
}

TEST_F(TutorialHooksTest, TeamPanelPointsAtHeroTwoAtStepTwoAndNowhereLater) {
    GameManager::Tutorial = 2;
    GameManager::levelHero[1] = 1;
    auto* team = Open("SelectMap/systemBattle")->GetComponent<SystemBattleController>();
    ExpectAt(team->_tutorial, "Card1");
    Engine::Reset();
    GameManager::Tutorial = 3;
    HeroesModule::RegisterPrefabs();
    Resources::Register("Tutorial", [] { return GameObject::Create("Tutorial"); });
    Open("SelectMap/systemBattle");
    EXPECT_EQ(Hands(), 0);
}

TEST_F(TutorialHooksTest, RosterAndDetailWalkLevelUpEvolveAndClose) {
    GameManager::Tutorial = 4;
    GameManager::levelCastle = 5;
    auto* roster = Open("SelectMap/0")->GetComponent<SystemHeroesController>();
    ExpectAt(roster->_tutorial, "Hero0");
    roster->checkHeroes(0);  // the hand's tap opens hero 1 and the roster's hand goes
    Seconds(0.6);
    EXPECT_FALSE(roster->_tutorial);
    auto* info = Find<InfoHeroesController>();
    ExpectAt(info->_tutorial, "btnUpgrade");

    GameManager::Tutorial = 5;
    info->OnclickUpgradeLevelHr();
    ExpectAt(info->_tutorial, "btnEvovel");
    GameManager::Tutorial = 6;
    info->OnclickEvolve();
    ExpectAt(info->_tutorial, info->btnclose->transform().position());
    const Ref<GameObject> detailHand = info->_tutorial;

    info->OnclickClose();  // a new hand on the roster's close button, the detail's own goes
    Frames(1);
    EXPECT_FALSE(detailHand);
    ExpectAt(roster->_tutorial, roster->btnclose->transform().position());
    EXPECT_EQ(kinds_, (std::vector<int>{0, 0, 0, 0, 1}));
    // Closed with its hand on, the roster goes at once.
    roster->OnclickClose();
    Frames(1);
    EXPECT_EQ(Find<SystemHeroesController>(), nullptr);
}

}  // namespace
