#pragma once
// Where the hero panels open the panels they lead to (the detail panel over the roster, the
// skill panel over the detail panel).
#include "engine/core/Math.h"

class GameObject;

namespace HeroPanelKit {

/// The panel root's parent (the anchor the map created it under), or nullptr.
GameObject* ParentOf(GameObject& panel);
/// At the panel's position, one unit nearer the camera, so the new panel takes the taps.
Vec3 Above(GameObject& panel);

}  // namespace HeroPanelKit
