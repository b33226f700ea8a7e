#pragma once
// Base of the components that draw: SpriteRenderer, TextMesh, and custom drawers such as
// skeletons. Each registers itself when it joins its object; every frame the renderer walks
// them in the order of their objects' creation (and, on one object, of the components) and
// asks each enabled one for its quads; then it sorts them far to near.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DrawList;

class Renderable : public Behaviour {
public:
    /// Adds this frame's quads. Called in the render phase only for enabled components of
    /// active objects that are not being destroyed. Must not change the scene.
    virtual void CollectDraws(DrawList& out) const = 0;

    /// Every registered renderable, in object creation order then component order. Entries
    /// of destroyed ones read as null until the renderer drops them.
    struct Entry {
        uint64_t object = 0;  // the object's creation serial
        uint32_t component = 0;  // its index among the object's components when attached
        Ref<Renderable> ref;
    };
    static std::vector<Entry>& Registered();

protected:
    void OnAttached() final;
};
