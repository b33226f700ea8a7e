#pragma once
// The panels' common motion: a panel opens by scaling its body from 0.1 to 1 in 0.5 s with a
// back-out ease, and closes by disabling its close button, scaling the body to 0.1 in 0.5 s with
// a back-in ease and then destroying itself. Both run in game time; a panel opened or closed
// while the game is paused (time scale 0) runs on real time instead, or it would never move.
//
// Opening a body also marks the prefab it belongs to (the nearest PrefabInstance at or above
// the body) as a panel, for the report's list of open panels.
#include "engine/tween/Tween.h"

class GameObject;
class ClickArea;

namespace UiPanel {
inline constexpr float kDuration = 0.5f;
inline constexpr float kClosedScale = 0.1f;

Tween Open(GameObject& body);
/// `closeButton` may be null. `panelRoot` is destroyed when the body has shrunk.
Tween Close(GameObject& panelRoot, GameObject& body, ClickArea* closeButton);

/// True while `object` or one of its ancestors is a panel body still scaling open or closed
/// (play scripts wait for a panel to stand still before tapping into it).
bool IsMoving(const GameObject& object);
/// True while any panel body is scaling.
bool AnyMoving();
/// No open panel has anything still animating inside it (a tween that ends by itself, such as
/// its opening or its stars filling): what a screenshot of a finished panel waits for.
bool OpenPanelsSettled();
}  // namespace UiPanel
