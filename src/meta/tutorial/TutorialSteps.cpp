/*
 * Holds the guided steps as a constant table and carries out the action behind each row. A hand's
 * target is first classed by ScreenOf(), then Find() picks the row from that screen, the saved
 * step and the arrow, and Perform() records the row's values and calls the screen's own method.
 * The chest screens are reached through callbacks that SetChestActions() installs, while the other
 * screens are recognised by their class. Ready() tells the autoplay whether a tap would achieve
 * anything yet.
 */
#include "meta/tutorial/TutorialSteps.h"

#include <array>
#include <utility>

#include "battle/BattleRules.h"
#include "battle/UIGamePlayController.h"
#include "heroes/InfoHeroesController.h"
#include "heroes/SystemBattleController.h"
#include "heroes/SystemHeroesController.h"
#include "meta/castle/SystemCastleController.h"
#include "meta/map/SelectMapController.h"
#include "state/GameManager.h"

namespace TutorialSteps {
namespace {

using S = Screen;

// Columns: row, Tutorial from..to, sub-step, screen, arrow, tap sets Tutorial, tap sets sub-step.
constexpr std::array<Step, 20> kSteps{{
    {1, 0, 0, 0, S::Map, 0, -1, 1},            // stage 1 icon: OnclickStage(0)
    {2, 0, 0, 1, S::TeamPanel, 0, -1, 2},      // first hero: CheckPickHero(0)
    {3, 0, 0, 2, S::TeamPanel, 1, -1, 3},      // start: OnclickStart
    {4, 0, 0, 3, S::Battle, 0, -1, -1},        // first skill card: checkUseSkill(0)
    {5, 1, 1, 0, S::Map, 1, -1, 1},            // chest button: LoadResource(5)
    {6, 1, 1, 1, S::ChestPanel, 0, -1, 10},    // single draw: checkChest(0), free
    {7, 2, 2, 10, S::ChestReward, 0, -1, 11},  // reward view: OnclickOK
    {8, 2, 2, 11, S::ChestPanel, 1, -1, 0},    // chest close: OnclickClose
    {9, 2, 2, 0, S::Map, 0, -1, 1},            // stage 2 icon: OnclickStage(1)
    {10, 2, 2, 1, S::TeamPanel, 0, -1, 2},     // second hero: CheckPickHero(1)
    {11, 2, 2, 2, S::TeamPanel, 1, -1, 3},     // start: OnclickStart
    {12, 3, 3, 0, S::Map, 1, -1, 1},           // castle button: LoadResource(3)
    {13, 3, 3, 1, S::Castle, 0, 4, 10},        // castle upgrade: OnclickUpgrade
    {14, 4, 4, 10, S::Castle, 1, -1, 0},       // castle close: OnclickClose
    {15, 4, 5, 0, S::Map, 0, -1, 1},           // hero button: LoadResource(0)
    {16, 4, 5, 1, S::Roster, 0, -1, 2},        // first hero card: checkHeroes(0)
    {17, 4, 4, 2, S::HeroInfo, 0, 5, 2},       // level up: OnclickUpgradeLevelHr
    {18, 5, 5, 2, S::HeroInfo, 0, 6, 10},      // evolve: OnclickEvolve
    {19, 6, 6, 10, S::HeroInfo, 0, -1, 11},    // info close: OnclickClose
    {20, 6, 6, 11, S::Roster, 1, 10, -1},      // roster close: OnclickClose
}};

// Map panels opened by the hand.
constexpr int kPanelHeroes = 0;
constexpr int kPanelCastle = SelectMapController::kPanelCastle;
constexpr int kPanelChests = SelectMapController::kPanelChests;

// The static is created on first use, so the actions can be installed or read at any point of the
// start-up. Until they are installed the callbacks are empty, and callers here test each one
// before using it.
ChestActions& Chest() {
    static ChestActions actions;
    return actions;
}

template <typename T>
T* As(Behaviour& b) {
    return dynamic_cast<T*>(&b);
}

}  // namespace

// The span views the constant table, so it and pointers to its rows stay valid for the whole run.
std::span<const Step> All() {
    return kSteps;
}

// The chest screens come last because only the installed callbacks can recognise them. Without
// those callbacks a chest screen gives None, and no row is found for it.
Screen ScreenOf(Behaviour& target) {
    if (As<SelectMapController>(target)) return S::Map;
    if (As<SystemBattleController>(target)) return S::TeamPanel;
    if (As<UIGamePlayController>(target)) return S::Battle;
    if (As<SystemCastleController>(target)) return S::Castle;
    if (As<SystemHeroesController>(target)) return S::Roster;
    if (As<InfoHeroesController>(target)) return S::HeroInfo;
    const ChestActions& chest = Chest();
    if (chest.isPanel && chest.isPanel(target)) return S::ChestPanel;
    if (chest.isReward && chest.isReward(target)) return S::ChestReward;
    return S::None;
}

// An exact arrow match wins; otherwise the first row that fits the screen and step is used. On the
// team panel at Tutorial 0, arrow 0 gives row 2 and arrow 1 gives row 3. On the map at Tutorial 0
// only row 1 fits, so arrow 1 still gets row 1.
const Step* Find(Screen screen, int tutorial, int arrowKind) {
    const Step* any = nullptr;
    for (const Step& s : kSteps) {
        // Both ends of the range count: row 15 spans 4 to 5 and so fits the map at either value.
        if (s.screen != screen || tutorial < s.tutorialFrom || tutorial > s.tutorialTo) continue;
        if (s.arrowKind == arrowKind) return &s;
        if (!any) any = &s;
    }
    return any;
}

bool Perform(const Step& step, Behaviour& target) {
    // This test also protects the unchecked casts below: each case casts to the class that
    // ScreenOf() ties to its row's screen. Moving a row to another screen in the table means
    // changing its case as well, or the cast yields null.
    if (ScreenOf(target) != step.screen) return false;
    // The values first: an action that cannot be paid still moves the tutorial on.
    if (step.setTutorial >= 0) GameManager::Tutorial = step.setTutorial;
    // Row 13, for example, has by now stored Tutorial 4 and stores sub-step 10 here, so a lookup
    // made during the upgrade already finds row 14.
    if (step.setSubStep >= 0) GameManager::TutorialNoSave = step.setSubStep;
    const ChestActions& chest = Chest();
    // The cases depend on the row numbers in the table, so renumbering a row must be done in both
    // places. A row without a case still records its values and returns true.
    switch (step.row) {
        case 1:
            As<SelectMapController>(target)->OnclickStage(0);
            break;
        case 9:
            As<SelectMapController>(target)->OnclickStage(1);
            break;
        case 5:
            As<SelectMapController>(target)->LoadResource(kPanelChests);
            break;
        case 12:
            As<SelectMapController>(target)->LoadResource(kPanelCastle);
            break;
        case 15:
            As<SelectMapController>(target)->LoadResource(kPanelHeroes);
            break;
        case 2:
            As<SystemBattleController>(target)->CheckPickHero(0);
            break;
        case 10:
            As<SystemBattleController>(target)->CheckPickHero(1);
            break;
        case 3:
        case 11:
            As<SystemBattleController>(target)->OnclickStart();
            break;
        case 4:
            As<UIGamePlayController>(target)->checkUseSkill(0);
            break;
        case 6:
            // With no callback installed the draw is skipped, but the row's values are already
            // recorded.
            if (chest.drawOne) chest.drawOne(target);
            break;
        case 7:
            if (chest.closeReward) chest.closeReward(target);
            break;
        case 8:
            if (chest.closePanel) chest.closePanel(target);
            break;
        case 13:
            As<SystemCastleController>(target)->OnclickUpgrade();
            break;
        case 14:
            As<SystemCastleController>(target)->OnclickClose();
            break;
        case 16:
            As<SystemHeroesController>(target)->checkHeroes(0);
            break;
        case 20:
            As<SystemHeroesController>(target)->OnclickClose();
            break;
        case 17:
            As<InfoHeroesController>(target)->OnclickUpgradeLevelHr();
            break;
        case 18:
            As<InfoHeroesController>(target)->OnclickEvolve();
            break;
        case 19:
            As<InfoHeroesController>(target)->OnclickClose();
            break;
        default:
            break;
    }
    return true;
}

bool Ready(const Step& step, Behaviour& target) {
    // Only the skill card has to wait; the other rows count as ready at once.
    if (step.row != 4) return true;
    const auto* ui = As<UIGamePlayController>(target);
    const int hero = GameManager::allHeroBattle[0];
    // The hero number indexes the cost table below, so a slot holding a negative or too large
    // number is answered with false before the lookup.
    if (!ui || hero < 0 || hero >= GameManager::kHeroCount) return false;
    return BattleRules::CanPay(ui->countMP, UIGamePlayController::MPAllHeroes[static_cast<size_t>(hero)]);
}

// Replaces the whole set, so a callback left empty in the new set drops the one installed before.
void SetChestActions(ChestActions actions) {
    Chest() = std::move(actions);
}

}  // namespace TutorialSteps
