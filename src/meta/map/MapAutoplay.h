#pragma once
// The simple player of --autoplay on the map: presses the next stage's icon (the last one once
// every stage is passed), then the team panel's start button, so a run from the menu plays the
// next stage of the saved progress. While the tutorial shows a hand on the map the hand plays
// itself (it taps its own button under --autoplay); the sign-in panel of a new day is claimed
// and closed; the stage is pressed once the map stands with no hand and no panel.
#include "engine/core/Component.h"

class MapAutoplay : public Behaviour {
public:
    /// Game seconds before each press (the map standing idle, then the panel's opening).
    static constexpr float kFirstPress = 0.5f;
    static constexpr float kSecondPress = 0.8f;

protected:
    void Start() override;

private:
    Routine Play();
    /// No tutorial hand and no panel on the map.
    static bool MapIdle();
};
