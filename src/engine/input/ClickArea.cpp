/*
 * Tests points against the click box, decides whether the area can take a tap, and copies the box
 * from a sprite.
 */
#include "engine/input/ClickArea.h"

#include <cmath>

#include "engine/core/EngineAccess.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

bool ClickArea::Contains(Vec3 world) const {
    const Vec3 local = gameObject().transform().InverseTransformPoint(world);
    // Local z is ignored and edges count as inside: with size 1 and offset 0, x = 0.5 hits.
    return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

bool ClickArea::Pickable() const {
    return interactable && isActiveAndEnabled() && !EngineAccess::IsDestroying(*this) &&
           !gameObject().isDestroying();
}

bool ClickArea::FitToSprite() {
    const auto* sr = gameObject().GetComponent<SpriteRenderer>();
    if (!sr || !sr->HasSprite()) return false;
    size = sr->LocalSize();
    offset = sr->LocalCenter();
    return true;
}
