#pragma once
// What the hero panels share: a root with a dimming shield, the carved body that opens and
// closes, a title, and the close button "btnclose" at the body's top-right corner.
#include <functional>
#include <string>

#include "engine/core/Math.h"

class ClickArea;
class GameObject;

namespace HeroPanelKit {

struct PanelParts {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    ClickArea* btnclose = nullptr;
};

struct FrameDef {
    std::string name;
    std::string title;
    /// Multiplier on the 6.4 x 4.4 frame sprite.
    Vec2 frameScale{1, 1};
    std::function<void()> onClose;
};
PanelParts Frame(const FrameDef& def);

/// The panel root's parent (the anchor the map created it under), or nullptr.
GameObject* ParentOf(GameObject& panel);
/// Where a panel opened from `panel` goes: at its position, one unit nearer the camera so it
/// takes the taps.
Vec3 Above(GameObject& panel);
/// A notice of `type` at (the panel's x, 0, -4).
void Notice(GameObject& panel, int type);

}  // namespace HeroPanelKit
