#pragma once
// Base of the components that draw: SpriteRenderer, TextMesh, and custom drawers such as
// skeletons. Every frame the renderer walks the active objects in creation order and asks each
// enabled Renderable for its quads; then it sorts them far to near.
#include "engine/core/Component.h"

class DrawList;

class Renderable : public Behaviour {
public:
    /// Adds this frame's quads. Called in the render phase only for enabled components of
    /// active objects that are not being destroyed. Must not change the scene.
    virtual void CollectDraws(DrawList& out) const = 0;
};
