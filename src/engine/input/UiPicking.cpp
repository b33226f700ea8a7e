#include "engine/input/UiPicking.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenOverlay.h"

namespace {
Ref<ClickArea> gPressed;
bool gPressActive = false;
}  // namespace

namespace UiPicking {

ClickArea* AreaAt(Vec3 world) {
    ClickArea* best = nullptr;
    float bestZ = 0;
    bool bestOverlay = false;
    // Objects come in creation order, so "<=" lets a later object win a tie.
    for (const auto& owned : Engine::Objects()) {
        const GameObject& g = *owned;
        if (!g.activeInHierarchy() || g.isDestroying()) continue;
        for (const auto& c : g.components()) {
            auto* area = dynamic_cast<ClickArea*>(c.get());
            if (!area || !area->Pickable() || !area->Contains(world)) continue;
            // A screen overlay (a service stand-in) takes the tap before anything else.
            const float z = g.transform().position().z;
            const bool overlay = ScreenOverlay::Covers(g);
            if (!best || overlay > bestOverlay || (overlay == bestOverlay && z <= bestZ)) {
                best = area;
                bestZ = z;
                bestOverlay = overlay;
            }
        }
    }
    return best;
}

ClickArea* AreaUnderPointer() {
    return AreaAt(Input::mouseWorldPosition());
}

bool IsPointerOverArea() {
    return AreaUnderPointer() != nullptr;
}

void PointerDown(Vec3 world) {
    gPressed = AreaAt(world);
    gPressActive = true;
}

void PointerUp(Vec3 world) {
    if (!gPressActive) return;
    gPressActive = false;
    ClickArea* pressed = gPressed.Get();
    gPressed.Reset();
    if (!pressed || !pressed->Pickable() || AreaAt(world) != pressed || !pressed->onClick) return;
    // The handler may replace itself; call a copy.
    auto handler = pressed->onClick;
    handler(pressed->gameObject());
}

void Reset() {
    gPressed.Reset();
    gPressActive = false;
}

}  // namespace UiPicking
