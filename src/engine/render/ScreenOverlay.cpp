/*
 * Climbs from an object through its parents until it finds one carrying a ScreenOverlay.
 */
#include "engine/render/ScreenOverlay.h"

#include "engine/core/GameObject.h"

bool ScreenOverlay::Covers(const GameObject& g) {
    if (live_ == 0) return false;
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<ScreenOverlay>()) return true;
    return false;
}
