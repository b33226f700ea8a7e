#pragma once
// Marks an object's hierarchy as a screen overlay: the stand-ins for outside services (ads,
// alerts, the review prompt, purchase confirmation) that on a phone are drawn by the system over
// the whole game. Whatever sits under a ScreenOverlay is drawn after every other object,
// whatever their depth, and its click areas take taps before any others.
#include "engine/core/Component.h"

class GameObject;

class ScreenOverlay final : public Component {
public:
    ScreenOverlay() { ++live_; }
    ~ScreenOverlay() override { --live_; }
    ScreenOverlay(const ScreenOverlay&) = delete;
    ScreenOverlay& operator=(const ScreenOverlay&) = delete;

    /// True if `g` or one of its parents carries a ScreenOverlay.
    static bool Covers(const GameObject& g);

private:
    // Overlays are rare: while none exists, Covers answers without walking any hierarchy.
    static inline int live_ = 0;
};
