#pragma once
// A tappable box (a UI button). A press and release on the same enabled area — the one nearest
// the camera under the pointer — calls onClick with the tapped object. An enabled, interactable
// area without a handler still takes the tap, so it can shield what lies behind a panel.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;

class ClickArea : public Behaviour {
public:
    /// Box in the object's local space, centred on `offset`.
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    /// Click handlers run only while this is true (and the behaviour is enabled and active).
    bool interactable = true;
    std::function<void(GameObject& tapped)> onClick;

    /// World-space hit test (rotation and scale of the transform apply).
    bool Contains(Vec3 world) const;
    /// Enabled, active, interactable and not being destroyed.
    bool Pickable() const;
    /// Sizes the box to the SpriteRenderer on the same object (whole sprite, ignoring its clip).
    /// Returns false, changing nothing, if there is none or its key is not in the atlas.
    bool FitToSprite();
};
