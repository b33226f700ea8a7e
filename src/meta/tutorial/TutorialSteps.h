#pragma once
// The guided first steps as one table: which screen shows the hand for which step, what a tap
// on it records and which of that screen's actions it then performs.
//
// A row is found from the screen that placed the hand, the saved step (`Tutorial`) and the arrow
// kind the screen chose, not from the sub-step: a player who pressed the real button instead of
// the hand leaves the sub-step behind, and the next hand must still do the right thing.
#include <functional>
#include <span>

class Behaviour;

namespace TutorialSteps {

/// The screens that place the hand.
enum class Screen { None, Map, TeamPanel, Battle, ChestPanel, ChestReward, Castle, Roster, HeroInfo };

struct Step {
    int row = 0;  // 1..20, as a player meets them
    /// The saved step this row belongs to: `Tutorial` in [tutorialFrom, tutorialTo].
    int tutorialFrom = 0;
    int tutorialTo = 0;
    int subStep = 0;  // the sub-step the row is shown at
    Screen screen = Screen::None;
    int arrowKind = 0;
    /// What the tap records before acting; -1 leaves the value as it is.
    int setTutorial = -1;
    int setSubStep = -1;
};

/// All twenty rows, in order.
std::span<const Step> All();

/// Which kind of screen `target` is (Screen::None for one the tutorial does not know).
Screen ScreenOf(Behaviour& target);

/// The row shown by `screen` while `Tutorial` is `tutorial`, with `arrowKind` preferred when a
/// screen shows two rows at one step; nullptr when none belongs there.
const Step* Find(Screen screen, int tutorial, int arrowKind);

/// The tap: records the row's values, then performs its action on `target`. Returns false (and
/// changes nothing) when the target is not the row's screen.
bool Perform(const Step& step, Behaviour& target);

/// Whether the row's action would take effect now (the skill card waits for its energy). The
/// autoplay only taps a ready hand; a player may tap any time and sees the energy bar flash.
bool Ready(const Step& step, Behaviour& target);

/// The chest panel lives beside this module; it installs how rows 6 to 8 act on its screens.
struct ChestActions {
    std::function<bool(Behaviour&)> isPanel, isReward;
    std::function<void(Behaviour&)> drawOne;      // the panel's checkChest(0)
    std::function<void(Behaviour&)> closePanel;   // the panel's OnclickClose
    std::function<void(Behaviour&)> closeReward;  // the reward view's OnclickOK
};
void SetChestActions(ChestActions actions);

}  // namespace TutorialSteps
