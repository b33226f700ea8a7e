#pragma once
// The panels' common motion: a panel opens by scaling its body from 0.1 to 1 in 0.5 s with a
// back-out ease, and closes by disabling its close button, scaling the body to 0.1 in 0.5 s with
// a back-in ease and then destroying itself. Both run in game time; a panel opened or closed
// while the game is paused (time scale 0) runs on real time instead, or it would never move.
#include "engine/tween/Tween.h"

class GameObject;
class ClickArea;

namespace UiPanel {
inline constexpr float kDuration = 0.5f;
inline constexpr float kClosedScale = 0.1f;

Tween Open(GameObject& body);
/// `closeButton` may be null. `panelRoot` is destroyed when the body has shrunk.
Tween Close(GameObject& panelRoot, GameObject& body, ClickArea* closeButton);
}  // namespace UiPanel
