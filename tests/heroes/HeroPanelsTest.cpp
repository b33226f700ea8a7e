// The roster, the detail panel and the skill panel: what they show, the figures they compute
// from the battle's formulas, and their buttons.
#include "HeroesTestSupport.h"
#include "battle/heroes/HeroFormulas.h"
#include "battle/heroes/HeroPassives.h"
#include "battle/loading/EquipmentBonus.h"
#include "engine/input/UiPicking.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "heroes/HeroFigures.h"
#include "heroes/HeroesInfoController.h"
#include "heroes/InfoHeroesController.h"
#include "heroes/SystemHeroesController.h"
#include "heroes/UpgradeSkillController.h"
#include "services/ButtonLook.h"
#include "services/NotificeController.h"
#include "state/Progress.h"

using namespace heroestest;

namespace {

// Compares the panel's figures with the battle formulas and with database rows. Row dereferences
// the query result directly, so it may only be asked for levels the database holds.
class FiguresTest : public HeroesFixture {
protected:
    static HeroBasics Row(int level) { return *ReadDataController::Service().GetHeroBasicsAtLevel(level); }
};

TEST_F(FiguresTest, OwnedHeroShowsTheBattleStatisticsUntruncated) {
    // Hero 4 at 4 stars has its skill-2 passive; talents 8 to 11 bought.
    GameManager::levelHero[3] = 37;
    // Hero arrays are indexed from 0, so index 3 is hero 4. In levelSkilHero, x, y and z hold the
    // levels of skills 1, 2 and 3.
    GameManager::levelStarHero[3] = 4;
    GameManager::levelSkilHero[3].y = 6;
    GameManager::levelTalent[8] = 2;
    GameManager::levelTalent[9] = 1;
    GameManager::levelTalent[10] = 3;
    GameManager::levelTalent[11] = 4;
    const HeroFigures::Figures f = HeroFigures::SettextInfo(3, {});

    HeroFormulas::StatInputs in;
    in.hero = 3;
    in.stars = 4;
    in.row = Row(37);
    in.skill2 = HeroPassives::SkillTwoRow(3);
    // The formula takes talent values, not levels. Levels 2, 3 and 4 of talents 8, 10 and 11
    // become 10, 15 and 20, five a level, while one level of talent 9 is worth 4.
    in.T8 = 10, in.T9 = 4, in.T10 = 15, in.T11 = 20;
    const HeroFormulas::Stats battle = HeroFormulas::Compute(in);
    EXPECT_FLOAT_EQ(f.atkSpeed, battle.timeAttack);
    EXPECT_FLOAT_EQ(f.crit, battle.critRate);
    EXPECT_FLOAT_EQ(f.arp, battle.arp);
    // The battle truncates the attack, in two parts; the panel does not.
    EXPECT_GE(f.atkHr, static_cast<float>(battle.damageHero));
    // Each of the two truncated parts loses less than 1, so the panel's figure may exceed the
    // battle's by less than 2.
    EXPECT_LT(f.atkHr, static_cast<float>(battle.damageHero) + 2);
    const HeroFormulas::Passive p = HeroFormulas::PassiveOf(3, in.skill2);
    // Guards the test itself: with an attack factor of 1, a panel that ignored the passive would
    // still match.
    EXPECT_NE(p.fa, 1.0f);
    const float base = HeroFormulas::BaseAttack(3, 4, in.row, p);
    EXPECT_FLOAT_EQ(f.atkHr, base + base * 10 / 100);

    ASSERT_TRUE(f.hasNext);
    const HeroBasics next = Row(38);
    // The "next" figures are gains, not new totals: the difference between rows 38 and 37, put
    // through the same factors. Talent 8 then adds its 10 percent to the attack gain, so a gain of
    // 50 would show as 55. The gains in penetration and critical rate below take only the passive
    // and the hero's own factor.
    float gain =
        p.fa * HeroFormulas::paramAtkFollowHeroes[3] * static_cast<float>(next.attack - in.row.attack);
    EXPECT_FLOAT_EQ(f.atkHrNext, gain + gain * 10 / 100);
    EXPECT_FLOAT_EQ(f.arpNext, p.fp * (next.armorpenetration - in.row.armorpenetration) * 1.76f);
    EXPECT_FLOAT_EQ(f.critNext, p.fc * (next.critrate - in.row.critrate) * 1.2f);
}

TEST_F(FiguresTest, LockedHeroShowsItsLevelOneRowAndFactorsOnly) {
    GameManager::levelStarHero[5] = 4;  // ignored while locked
    GameManager::levelTalent[8] = 5;
    const HeroFigures::Figures f = HeroFigures::SettextWhenHeroesLock(5);
    const HeroBasics r = Row(1);
    // Only the hero's factor applies, so a row attack of 100 would show as 177. The four stars and
    // the level-5 talent set above would raise the figure if they were wrongly counted.
    EXPECT_FLOAT_EQ(f.atkHr, 1.77f * static_cast<float>(r.attack));
    EXPECT_FLOAT_EQ(f.atkSpeed, 0.9f);
    EXPECT_FLOAT_EQ(f.arp, r.armorpenetration * 1.88f);
    EXPECT_FLOAT_EQ(f.crit, r.critrate * 1.28f);
    EXPECT_FALSE(f.hasNext);
}

TEST_F(FiguresTest, CastleOnlyItemRaisesThePanelAttackButNotTheBattles) {
    GameManager::levelHero[0] = 10;
    // Taken before the item exists, so that the later difference is the item's bonus alone.
    const float without = HeroFigures::SettextInfo(0, HeroFigures::GetItem(0)).atkHr;
    // A level-3 castle wall (type 0) in hero 1's second slot.
    DataController::ItemBags.push_back(ItemController::Create(77, 0, 3, 1));
    ::HeroesBag bag;
    // The bag refers to its item by id: BagID is the hero's index, and IDItem2 must equal the 77
    // given to the item above for GetItem to find it.
    bag.BagID = 0;
    bag.IDItem2 = 77;
    DataController::HeroesBag.push_back(bag);
    const HeroFigures::Bonus b = HeroFigures::GetItem(0);
    const EquipmentBase row = *ReadDataController::Service().GetEquipmentBaseAtLevel(3);
    EXPECT_FLOAT_EQ(b.AtkHeroes, 0.825f * static_cast<float>(row.attack));
    EXPECT_FLOAT_EQ(HeroFigures::SettextInfo(0, b).atkHr, without + b.AtkHeroes);
    // The battle loader gives the hero nothing for it.
    EquipmentBonus::ResetStatistics();
    // AtkHeroes is shared state in GameManager, so it is reset first; the 0 checked below then
    // speaks for this item alone.
    EquipmentBonus::Add(row, 0, 0);
    EXPECT_EQ(GameManager::AtkHeroes[0], 0);
}

TEST_F(FiguresTest, PanelEquipmentRuleByType) {
    EquipmentBase row;
    row.attack = 100;
    row.armorpenetration = 10;
    row.critrate = 4;
    row.defense = 50;
    struct Case {
        int type;
        float atk, arp, crit;
    };
    // With attack 100, penetration 10 and critical rate 4, the expected numbers show each type's
    // share. Type 10 gives 82.5 attack and 8.25 penetration, type 16 gives 65 and a critical rate
    // of 2.6, type 2 gives 165 attack, and type 35 gives nothing.
    for (const Case c : {Case{26, 0, 6.5f, 0}, Case{23, 0, 0, 3}, Case{10, 82.5f, 8.25f, 0},
                         Case{16, 65, 0, 2.6f}, Case{22, 100, 0, 0}, Case{2, 165, 0, 0}, Case{35, 0, 0, 0}}) {
        // The function writes into the bonus it is handed, so each type starts from a fresh one.
        HeroFigures::Bonus b;
        HeroFigures::CheckDesFollowTypeItem(b, row, c.type);
        EXPECT_FLOAT_EQ(b.AtkHeroes, c.atk) << c.type;
        EXPECT_FLOAT_EQ(b.ArmorPenetrationHeroes, c.arp) << c.type;
        EXPECT_FLOAT_EQ(b.CritHeroes, c.crit) << c.type;
    }
}

// Drives the real panels through their buttons. OpenRoster builds the roster under an anchor, and
// OpenHero goes on from there by tapping a hero's entry. Both return what Find yields, so a test
// that depends on the panel asserts that it is not null.
class PanelTest : public HeroesFixture {
protected:
    SystemHeroesController* OpenRoster() {
        GameObject* anchor = GameObject::Create("pointMid");
        Resources::Instantiate("SelectMap/0", anchor);
        Frames(1);
        return Find<SystemHeroesController>();
    }
    InfoHeroesController* OpenHero(int h) {
        OpenRoster();
        EXPECT_TRUE(Tap("Hero" + std::to_string(h)));
        Frames(1);
        return Find<InfoHeroesController>();
    }
    // The placeholder makes a missing text fail its comparison instead of crashing the test.
    static std::string Text(const Ref<TextMesh>& t) { return t ? t->text : "<none>"; }
    // Looks at the whole hierarchy, so a text under a hidden parent counts as hidden even if its
    // own object is active.
    static bool Shown(const Ref<TextMesh>& t) { return t && t->gameObject().activeInHierarchy(); }
    // Returns 0 when no notice is open.
    static int NoticeType() {
        const auto* n = Find<NotificeController>();
        return n ? n->type : 0;
    }
};

TEST_F(PanelTest, RosterEntriesShowProgressAndTheTeam) {
    GameManager::levelHero[2] = 14;
    GameManager::levelStarHero[2] = 3;
    // The array holds hero indices by team slot, with -1 for an empty slot; a 0 there would mean
    // the first hero.
    GameManager::allHeroBattle = {-1, 2, -1, -1};
    SystemHeroesController* r = OpenRoster();
    const HeroesInfoController* e = r->boardHero[2].Get();
    EXPECT_EQ(e->textMeshLevel->text, "14");
    EXPECT_EQ(e->textMeshNameHero->text, "Hunter");
    EXPECT_EQ(e->spriteFrame->sprite(), "Herosbg3");
    EXPECT_TRUE(e->battle->activeSelf());
    EXPECT_FALSE(e->lockSkills[1]->activeSelf());
    // Three stars open the second skill but not the third, which needs five.
    EXPECT_TRUE(e->lockSkills[2]->activeSelf());
    const HeroesInfoController* locked = r->boardHero[4].Get();
    EXPECT_EQ(locked->textMeshLevel->text, "1");
    EXPECT_FALSE(locked->spriteSkills[0]->gameObject().activeSelf());
}

TEST_F(PanelTest, LevelUpAndEvolveRedrawPanelAndRoster) {
    GameManager::levelCastle = 10;
    InfoHeroesController* info = OpenHero(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Text(info->textMeshLevel), "Lv: 1");
    EXPECT_EQ(Text(info->textMeshSoulStone), "7/7");
    // Copied before the tap, because the upgrade redraws the panel and overwrites both fields with
    // the new level's values.
    const int price = info->price;
    const float attack = info->atkHr;
    Audio::ClearRecord();
    ASSERT_TRUE(Tap("btnUpgrade"));
    EXPECT_EQ(GameManager::levelHero[0], 2);
    EXPECT_EQ(GameManager::totalCoin, 5000 - price);
    EXPECT_EQ(Text(info->textMeshLevel), "Lv: 2");
    EXPECT_GT(info->atkHr, attack);
    EXPECT_EQ(CountPlayed("Success"), 1);
    EXPECT_NE(Named("EffHero"), nullptr);
    Frames(1);
    EXPECT_EQ(Find<SystemHeroesController>()->boardHero[0]->textMeshLevel->text, "2");

    ASSERT_TRUE(Tap("btnEvovel"));
    EXPECT_EQ(GameManager::levelStarHero[0], 2);
    EXPECT_EQ(GameManager::soulStone[0], 0);
    // Evolving used up the seven stones, and the next star asks for fourteen. The second tap on
    // the button below therefore brings up notice 7 instead of a star.
    EXPECT_EQ(Text(info->textMeshSoulStone), "0/14");
    EXPECT_EQ(info->stars[1]->sprite(), "starCard");
    EXPECT_EQ(info->spriteFrame->sprite(), "cardframe2");
    EXPECT_EQ(Find<SystemHeroesController>()->boardHero[0]->spriteFrame->sprite(), "Herosbg2");

    ASSERT_TRUE(Tap("btnEvovel"));
    EXPECT_EQ(NoticeType(), 7);
}

TEST_F(PanelTest, AClosingHeroPanelTakesNoTapOnItsButtons) {
    GameManager::levelCastle = 10;
    // Plenty of coins and a castle at level 10 rule out a refusal for price or level cap, so only
    // the closing panel can stop the later presses.
    GameManager::totalCoin = 1000000;
    ASSERT_NE(OpenHero(0), nullptr);
    Seconds(0.6);
    // A pointer tap, as the player's: pressed and released on the button.
    auto press = [](const std::string& name) {
        GameObject* g = Named(name);
        // ASSERT_NE returns from the lambda only; the test records the failure and carries on with
        // the next press.
        ASSERT_NE(g, nullptr) << name;
        const Vec3 at = UiPicking::Centre(*g->GetComponent<ClickArea>());
        UiPicking::PointerDown(at);
        UiPicking::PointerUp(at);
    };
    // Proves that the helper really buys. Without this, the unchanged levels checked at the end
    // could just mean that the presses missed.
    press("btnUpgrade");
    ASSERT_EQ(GameManager::levelHero[0], 2);
    ASSERT_TRUE(Tap("btnclose"));
    press("btnUpgrade");
    press("btnEvovel");
    // The buttons are tried both straight after the close tap and a few frames into the closing.
    // The panel must still exist at the last press, or the lookup in the helper fails.
    Frames(3);
    press("btnUpgrade");
    EXPECT_EQ(GameManager::levelHero[0], 2) << "bought while closing";
    EXPECT_EQ(GameManager::levelStarHero[0], 1);
}

TEST_F(PanelTest, CastleLevelCapsTheHero) {
    GameManager::levelHero[0] = 5;
    // A hero may rise up to the castle's level but not past it. At 5 and 5 the upgrade is refused
    // with notice 1, however many coins there are.
    GameManager::levelCastle = 5;
    GameManager::totalCoin = 10000000;
    OpenHero(0);
    ASSERT_TRUE(Tap("btnUpgrade"));
    EXPECT_EQ(GameManager::levelHero[0], 5);
    EXPECT_EQ(NoticeType(), 1);
}

TEST_F(PanelTest, LevelHundredShowsMaxAndHidesTheNextTexts) {
    GameManager::levelHero[0] = 100;
    GameManager::levelCastle = 100;
    InfoHeroesController* info = OpenHero(0);
    // The price text is set to "Max" and also hidden, so its content and its visibility are
    // checked separately.
    EXPECT_EQ(Text(info->textMeshprice), "Max");
    for (const auto& t : info->textMeshInfoNext) EXPECT_FALSE(Shown(t));
    // The finished look: greyed, "Max" on the button, no price or coin, no taps.
    EXPECT_FALSE(Shown(info->textMeshprice));
    EXPECT_EQ(info->btnUpgrade->GetComponent<SpriteRenderer>()->sprite(), ButtonLook::kGreySprite);
    EXPECT_EQ(info->btnUpgrade->transform().Find("Label")->gameObject().GetComponent<TextMesh>()->text,
              "Max");
    EXPECT_FALSE(Tap("btnUpgrade"));
    // Browsing to a hero that can still grow gives the button back.
    GameManager::levelHero[1] = 5;
    // The panel reuses the same button for the next hero, so the finished look has to be undone
    // and not merely left unset.
    info->OnclickNext();
    EXPECT_TRUE(Shown(info->textMeshprice));
    EXPECT_FALSE(info->btnUpgrade->transform().Find("Label")->gameObject().activeSelf());
    EXPECT_TRUE(Tap("btnUpgrade"));
}

TEST_F(PanelTest, LockedHeroShowsTheLockAndRefusesBothButtons) {
    InfoHeroesController* info = OpenHero(3);
    EXPECT_TRUE(info->LockHeroes->activeSelf());
    EXPECT_FALSE(info->allSkill->activeSelf());
    EXPECT_EQ(Text(info->textMeshLevel), "Lv: 1");
    EXPECT_EQ(Text(info->textMeshInfo[1]), "0.85");
    for (const auto& t : info->textMeshInfoNext) EXPECT_FALSE(Shown(t));
    ASSERT_TRUE(Tap("btnUpgrade"));
    EXPECT_EQ(NoticeType(), 9);
    // Notice 9 from the first button would satisfy the second check as well, so the engine is
    // reset in between. The sound object and the prefabs then have to be set up again, and info,
    // which belongs to the earlier scene, is not used after this.
    Engine::Reset();
    GameObject::Create("Sound")->AddComponent<AudioController>();
    HeroesModule::RegisterPrefabs();
    OpenHero(3);
    ASSERT_TRUE(Tap("btnEvovel"));
    EXPECT_EQ(NoticeType(), 9);
    EXPECT_EQ(GameManager::levelStarHero[3], 1);
}

TEST_F(PanelTest, FiveStarsZeroStonesPlaysTheDiamondSoundAndPaysNothing) {
    GameManager::levelStarHero[0] = 5;
    GameManager::soulStone[0] = 0;
    InfoHeroesController* info = OpenHero(0);
    // At five stars there is no further star to save for, so the text is the bare count with no
    // "/needed" part, and the bar is full even at zero stones.
    EXPECT_EQ(Text(info->textMeshSoulStone), "0");
    EXPECT_FLOAT_EQ(info->clipStone->clip.width, 1);
    // Drops the sounds of opening the panel, so the count below covers the tap alone.
    Audio::ClearRecord();
    ASSERT_TRUE(Tap("btnEvovel"));
    EXPECT_EQ(CountPlayed("Diamond"), 1);
    EXPECT_EQ(GameManager::totalDiamond, 200);
    EXPECT_EQ(GameManager::levelStarHero[0], 5);
}

TEST_F(PanelTest, BackAndNextWrapAroundAndRedraw) {
    InfoHeroesController* info = OpenHero(0);
    ASSERT_TRUE(Tap("btnBack"));
    // Indices run from 0 to 10: going back from 0 lands on 10, and going on from 10 lands on 0.
    EXPECT_EQ(info->idHr, 10);
    EXPECT_EQ(Text(info->textMeshName), "Dyrr");
    EXPECT_EQ(info->spriteHr->sprite(), "DrizkaCard");
    ASSERT_TRUE(Tap("btnNextHero"));
    EXPECT_EQ(info->idHr, 0);
    EXPECT_EQ(Text(info->textMeshName), "Elf");
    EXPECT_FALSE(info->LockHeroes->activeSelf());
}

TEST_F(PanelTest, RaisedPassiveChangesTheDetailFiguresAtOnce) {
    GameManager::levelHero[0] = 20;
    // Three stars open skill 2, the passive raised below, but leave skill 3 locked.
    GameManager::levelStarHero[0] = 3;
    GameManager::totalCoin = 1000000;
    InfoHeroesController* info = OpenHero(0);
    const float attack = info->atkHr;
    ASSERT_TRUE(Tap("btnSkill"));
    Frames(1);
    auto* skills = Find<UpgradeSkillController>();
    ASSERT_NE(skills, nullptr);
    // The limit is half the hero's level: 20 gives 10, just as a level-100 hero stops at 50 in the
    // next test.
    EXPECT_EQ(skills->levelCanUpgrade, 10);
    EXPECT_EQ(skills->nameSkill[1]->text, "Elven Fury");
    EXPECT_FALSE(skills->lockSkills[1]->activeSelf());
    EXPECT_TRUE(skills->lockSkills[2]->activeSelf());
    ASSERT_TRUE(Tap("btnUpgrade1"));
    EXPECT_EQ(GameManager::levelSkilHero[0].y, 2);
    EXPECT_EQ(skills->textMeshLevelSkill[1]->text, "Lv: 2");
    // The detail panel under the skill panel is recalculated by the upgrade itself, without being
    // reopened.
    EXPECT_GT(info->atkHr, attack);
    // Skill 3 is locked below 5 stars: its button takes no tap.
    EXPECT_FALSE(Tap("btnUpgrade2"));
    EXPECT_EQ(GameManager::levelSkilHero[0].z, 1);
}

TEST_F(PanelTest, SkillAtFiftyShowsNoPriceAndAsksForAHigherHero) {
    GameManager::levelHero[0] = 100;
    GameManager::levelCastle = 100;
    // Fifty is the limit for a level-100 hero, so the skill is finished although the coins would
    // cover more.
    GameManager::levelSkilHero[0].x = 50;
    GameManager::totalCoin = 100000000;
    OpenHero(0);
    ASSERT_TRUE(Tap("btnSkill"));
    Frames(1);
    auto* skills = Find<UpgradeSkillController>();
    EXPECT_FALSE(skills->textMeshprice[0]->gameObject().activeSelf());
    // The second skill's price must be visible exactly when that skill is unlocked, so the check
    // asks the game's own rule instead of fixing an answer.
    EXPECT_EQ(skills->textMeshprice[1]->gameObject().activeSelf(),
              HeroRules::SkillUnlocked(Progress::Live(), 0, 1));
    // At fifty the skill wears the finished look and takes no taps.
    GameObject& top = skills->btnUpgrade[0]->gameObject();
    EXPECT_EQ(top.GetComponent<SpriteRenderer>()->sprite(), ButtonLook::kGreySprite);
    EXPECT_EQ(top.transform().Find("Label")->gameObject().GetComponent<TextMesh>()->text, "Max");
    EXPECT_FALSE(Tap("btnUpgrade0"));
    EXPECT_EQ(GameManager::levelSkilHero[0].x, 50);
    EXPECT_EQ(GameManager::totalCoin, 100000000);
}

}  // namespace
