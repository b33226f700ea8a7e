#pragma once
// The tutorial hand (resource "Tutorial"): points at one button of the screen that placed it,
// with an arrow that swings towards it, and when tapped performs that button's action itself,
// after recording the step (TutorialSteps). It covers only its target: taps elsewhere reach the
// screen as usual.
//
// Layout: root "Tutorial" (this controller and `_box`, the click area over the target) →
// "Ring" (a soft ring round the target) and "Arrow" (the pointing hand that swings).
// While a panel stands over the screen that placed it, the hand is hidden and takes no taps, so
// it never floats above someone else's panel. Under --autoplay (without a play script, as the
// map's own autoplay) the hand taps itself once it has been shown for a moment.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class ClickArea;
class GameObject;

namespace TutorialSteps {
struct Step;
}

class TutorialController : public Behaviour {
public:
    /// The screen whose action a tap performs (set by the screen that places the hand).
    Ref<Behaviour> _target;
    Ref<ClickArea> _box;
    Ref<GameObject> Arrow;
    Ref<GameObject> Ring;
    Tween _tween;

    /// Arrow kind 0: to the right of the target, mirrored, swinging in to x = 1.2; kind 1: to
    /// the left, swinging in to x = -1.2. 0.5 s linear, back and forth for ever.
    void SetArrow(int kind);
    int arrowKind() const { return arrowKind_; }

    /// Points the hand at a new target with a new arrow (placing and moving both end here).
    void Aim(int kind, Behaviour& target);

    /// The hand's tap: the step's values, then the target's action.
    void OnclickHandtutorial();

    /// The step the hand shows now, or none (a hand the steps do not know does nothing).
    const TutorialSteps::Step* step() const;
    /// Shown and tappable: its step is known and no panel stands over its screen.
    bool shown() const { return shown_; }
    /// The hand only points and leaves the tap to the button under it (the battle's skill card,
    /// whose own tap is exactly the step's action).
    void SetPointerOnly(bool on);

    static constexpr float kArrowRest = 1.7f;
    static constexpr float kArrowNear = 1.2f;
    static constexpr float kSwing = 0.5f;
    /// The tap area: the button under the hand's anchor when there is one (so every press on
    /// that button goes through the hand), else this box. Anything larger than kLargestButton
    /// under the anchor is a backdrop, not the button.
    static constexpr Vec2 kDefaultBox{1.3f, 1.1f};
    static constexpr Vec2 kLargestButton{3.0f, 1.6f};
    /// At least this much nearer the camera than the screen that placed it.
    static constexpr float kInFront = 1.0f;
    /// How long the autoplay looks at a hand before it taps it, in game seconds.
    static constexpr float kAutoplayDelay = 0.8f;
    /// The steps whose hand points at a stage icon on the map.
    static constexpr int kRowStage1 = 1;
    static constexpr int kRowStage2 = 9;

protected:
    void Update() override;

private:
    bool Covered() const;
    void FitBox();
    void Show(bool on);

    int arrowKind_ = 0;
    bool shown_ = true;
    bool pointerOnly_ = false;
    float autoplayTime_ = 0;
};
