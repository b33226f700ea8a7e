// The battle team: picking and unpicking heroes, the panel's slots, ticks, voices and pack
// offers, and the start button.
#include "HeroesTestSupport.h"
#include "battle/loading/LoadingModule.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiJournal.h"
#include "heroes/HeroRules.h"
#include "heroes/HeroesCardController.h"
#include "heroes/HeroesSelectedController.h"
#include "heroes/SystemBattleController.h"
#include "services/store/StoreModule.h"
#include "services/store/SystemPackController.h"
#include "state/Progress.h"

using namespace heroestest;
using HeroRules::PickResult;
using Team = std::array<int, 4>;

namespace {

// Covers the battle team from the bare picking rule up to the panel that shows it. The team is
// four slots in GameManager::allHeroBattle, holding hero indexes or -1 for a free slot. The first
// cases call PickHero directly; the later ones open the panel, tap its objects by name and compare
// the team with the slots, ticks and sounds. Tests that need a certain save set the GameManager
// fields before opening the panel, and the pack tests also change them while it is open.
struct PickCase {
    const char* what;
    Team before;
    int pick;
    PickResult result;
    int slot;
    Team after;
};

class PickTest : public HeroesFixture, public ::testing::WithParamInterface<PickCase> {};

// PickHero works through Progress::Live(), so its change is read back from
// GameManager::allHeroBattle. The returned slot is the one filled or emptied, and -1 when nothing
// changed.
TEST_P(PickTest, ChangesTheTeam) {
    const PickCase& c = GetParam();
    GameManager::allHeroBattle = c.before;
    const HeroRules::PickOutcome out = HeroRules::PickHero(Progress::Live(), c.pick);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(out.slot, c.slot);
    EXPECT_EQ(GameManager::allHeroBattle, c.after);
}

// A free slot is filled where it lies: picking 5 into {0, -1, 2, 3} gives slot 1, and the other
// heroes keep their places. Removing leaves a gap instead of closing up. With hero 4 in slots 0
// and 1, one pick clears slot 0 only.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickTest,
    ::testing::Values(
        PickCase{"empty team: first slot", {-1, -1, -1, -1}, 0, PickResult::Added, 0, {0, -1, -1, -1}},
        PickCase{"fifth hero: nothing", {0, 1, 2, 3}, 4, PickResult::Full, -1, {0, 1, 2, 3}},
        PickCase{"first free slot, not the end", {0, -1, 2, 3}, 5, PickResult::Added, 1, {0, 5, 2, 3}},
        PickCase{"picked again: removed", {0, 5, 2, -1}, 5, PickResult::Removed, 1, {0, -1, 2, -1}},
        PickCase{"a hero in two slots (bad save): first goes",
                 {4, 4, -1, -1},
                 4,
                 PickResult::Removed,
                 0,
                 {-1, 4, -1, -1}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class TeamPanelTest : public HeroesFixture {
protected:
    // Opens the panel under an anchor and runs one frame before looking it up, so a test sees it
    // after its first update.
    SystemBattleController* Open() {
        GameObject* anchor = GameObject::Create("pointMid");
        anchor->transform().localPosition = {0, 0, -3};
        Resources::Instantiate("SelectMap/systemBattle", anchor);
        Frames(1);
        return Find<SystemBattleController>();
    }
    // False both for an object that is not found and for one that is hidden, itself or through a
    // parent. A false result alone does not prove that the object exists.
    static bool Shown(const std::string& name) {
        GameObject* g = Named(name);
        return g && g->activeInHierarchy();
    }
    static bool TickShown(SystemBattleController* p, int h) { return p->imageTickUnit[h]->activeSelf(); }
};

TEST_F(TeamPanelTest, NewPlayerStartsWithAnEmptyTeam) {
    SystemBattleController* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GameManager::allHeroBattle, (Team{-1, -1, -1, -1}));
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(Shown("Slot" + std::to_string(s)));
    // Only hero 1 is owned: the other cards are locked and take no tap.
    EXPECT_FALSE(Named("Card0")->GetComponent<HeroesCardController>()->imgLock->activeSelf());
    EXPECT_TRUE(Named("Card1")->GetComponent<HeroesCardController>()->imgLock->activeSelf());
    EXPECT_FALSE(Tap("Card1"));
    EXPECT_EQ(GameManager::allHeroBattle, (Team{-1, -1, -1, -1}));
}

// Hero index 2 is given level 7 and 3 stars, which the slot must show as the text "7" and the
// frame "Herosbg3". The hero is then taken out in both possible ways, by tapping the slot and by
// tapping the card a second time.
TEST_F(TeamPanelTest, PickShowsSlotTickAndVoiceAndUnpickHidesThem) {
    GameManager::levelHero[2] = 7;
    GameManager::levelStarHero[2] = 3;
    SystemBattleController* p = Open();
    ASSERT_TRUE(Tap("Card2"));
    EXPECT_EQ(GameManager::allHeroBattle[0], 2);
    EXPECT_TRUE(Shown("Slot0"));
    EXPECT_TRUE(TickShown(p, 2));
    EXPECT_EQ(CountPlayed("VoiceKorvak"), 1);
    auto* slot = Named("Slot0")->GetComponent<HeroesSelectedController>();
    EXPECT_EQ(slot->textMeshlevel->text, "7");
    EXPECT_EQ(slot->spriteFrame->sprite(), "Herosbg3");
    EXPECT_EQ(slot->spriteHero->sprite(), "KorvakHead");

    ASSERT_TRUE(Tap("Slot0"));
    EXPECT_EQ(GameManager::allHeroBattle[0], -1);
    EXPECT_FALSE(Shown("Slot0"));
    EXPECT_FALSE(TickShown(p, 2));

    ASSERT_TRUE(Tap("Card2"));
    ASSERT_TRUE(Tap("Card2"));  // again: out of the team
    EXPECT_EQ(GameManager::allHeroBattle, (Team{-1, -1, -1, -1}));
    EXPECT_FALSE(Shown("Slot0"));
    EXPECT_FALSE(TickShown(p, 2));
}

TEST_F(TeamPanelTest, FifthHeroChangesNothingAndIsSilent) {
    // Every hero is owned here, so the tap on Card4 is accepted and only the full team can stop
    // the pick.
    GameManager::levelHero.fill(1);
    GameManager::allHeroBattle = {0, 1, 2, 3};
    SystemBattleController* p = Open();
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(Shown("Slot" + std::to_string(s)));
    EXPECT_TRUE(TickShown(p, 3));
    // Drops whatever was played so far, so the voice count below covers the tap alone.
    Audio::ClearRecord();
    ASSERT_TRUE(Tap("Card4"));
    EXPECT_EQ(GameManager::allHeroBattle, (Team{0, 1, 2, 3}));
    EXPECT_EQ(CountPlayed("VoiceKenshar"), 0);
    EXPECT_FALSE(TickShown(p, 4));
}

struct PackCase {
    // Index 0 belongs to the Lunara offer and index 1 to the Miss offer; a 1 hides that offer.
    std::array<int, 2> bought;
    bool lunaraShown, missShown;
    float centredX;  // local x of the offer left, when one is
    bool boardMoved;
};
class PackTest : public TeamPanelTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackTest, OffersFollowWhatIsBought) {
    const PackCase& c = GetParam();
    GameManager::key_Pack = c.bought;
    SystemBattleController* p = Open();
    EXPECT_EQ(Shown("btnPackLunara"), c.lunaraShown);
    EXPECT_EQ(Shown("btnPackMiss"), c.missShown);
    // The position is checked only when exactly one offer is left, which then has to move to x 0.
    // With both or none shown, centredX is ignored.
    if (c.lunaraShown != c.missShown)
        EXPECT_FLOAT_EQ(Named(c.lunaraShown ? "btnPackLunara" : "btnPackMiss")->transform().localPosition.x,
                        c.centredX);
    const Vec3 board = p->board->transform().localPosition;
    // The board moves down to -0.3 only when both packs are bought and no offer remains.
    if (c.boardMoved) {
        EXPECT_FLOAT_EQ(board.y, -0.3f);
    } else {
        EXPECT_FLOAT_EQ(board.y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PackTest,
                         ::testing::Values(PackCase{{0, 0}, true, true, 0, false},
                                           PackCase{{1, 0}, false, true, 0, false},
                                           PackCase{{0, 1}, true, false, 0, false},
                                           PackCase{{1, 1}, false, false, 0, true}));

// The panel is not reopened after the purchase. One frame must be enough for it to notice the new
// values, hide the offer, centre the other one and let Card6 take a tap it refused before.
TEST_F(TeamPanelTest, APackBoughtWhileOpenHidesItsOfferAndFreesItsHero) {
    Open();
    EXPECT_FALSE(Tap("Card6"));
    // The purchase result arrives.
    GameManager::key_Pack[1] = 1;
    GameManager::levelHero[6] = 1;
    GameManager::levelStarHero[6] = 5;
    Frames(1);
    EXPECT_FALSE(Shown("btnPackMiss"));
    EXPECT_FLOAT_EQ(Named("btnPackLunara")->transform().localPosition.x, 0);
    EXPECT_TRUE(Tap("Card6"));
    EXPECT_EQ(GameManager::allHeroBattle[0], 6);
}

TEST_F(TeamPanelTest, StartLoadsTheBattleLoaderAfterADelay) {
    // The loader scene has to be registered before the start button can load it.
    LoadingModule::RegisterScenes();
    GameManager::stage = 0;
    GameManager::allHeroBattle = {0, -1, -1, -1};
    Open();
    ASSERT_TRUE(Tap("btnStart"));
    // Two frames after the tap the old scene must still be active; the loader may take over only
    // within the following 0.3 seconds. The team has to survive the change of scene.
    Frames(2);
    EXPECT_NE(SceneManager::GetActiveSceneName(), "LoadingGamePlay");
    Seconds(0.3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoadingGamePlay");
    EXPECT_EQ(GameManager::allHeroBattle, (Team{0, -1, -1, -1}));
}

TEST_F(TeamPanelTest, CloseShrinksAndRemovesThePanel) {
    SystemBattleController* p = Open();
    ASSERT_TRUE(Tap("btnclose"));
    EXPECT_FALSE(Tap("btnclose"));  // guarded while it closes
    // Gives the closing animation time to finish; the panel object must be gone afterwards.
    Seconds(0.6);
    EXPECT_EQ(Find<SystemBattleController>(), nullptr);
    (void)p;
}

}  // namespace

namespace {

TEST_F(TeamPanelTest, PackOfferOpensItsPanelInFrontWiredToThisPanel) {
    // Registers the pack panels first, since the tap on the offer creates one of them.
    StoreModule::RegisterPrefabs();
    SystemBattleController* p = Open();
    ASSERT_TRUE(Tap("btnPackMiss"));
    Frames(1);
    auto* pack = Find<SystemPackController>();
    ASSERT_NE(pack, nullptr);
    // Type 1 matches index 1 of key_Pack, which is set below.
    EXPECT_EQ(pack->typePack, 1);
    // A smaller z is nearer to the viewer, so the pack panel covers the team panel.
    EXPECT_LT(pack->transform().position().z, p->transform().position().z);
    const auto panels = UiJournal::OpenPanels();
    EXPECT_NE(std::find(panels.begin(), panels.end(), "SelectMap/packMiss"), panels.end()) << "in the report";
    ASSERT_TRUE(pack->SetPack);
    GameManager::key_Pack[1] = 1;
    // No frame runs between this call and the check, so the callback itself has to refresh the
    // team panel.
    pack->SetPack();
    EXPECT_FALSE(Shown("btnPackMiss"));
}

}  // namespace
