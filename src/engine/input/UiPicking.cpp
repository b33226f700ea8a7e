/*
 * Finds the click area under a world point and turns a pointer press and release into one handler
 * call. AreaAt makes the choice, and hover tests, PointerDown, PointerUp and Tappable go through
 * it, so they agree on what is on top. PointerDown remembers the area in gPressed, and PointerUp
 * compares it with what lies under the release. Tappable lists the areas reachable at their
 * centres, and TapTarget searches that list by name.
 */
#include "engine/input/UiPicking.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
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
            // Overlay status outranks depth: an overlay at z 9 beats an ordinary area at z 1, and
            // z is compared only between two of the same sort.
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
    // Cleared before the handler runs, so a press or Reset made inside it is not overwritten
    // afterwards.
    gPressed.Reset();
    // The area is picked again at release, so sliding off it, or another area now covering it,
    // cancels the click.
    if (!pressed || !pressed->Pickable() || AreaAt(world) != pressed || !pressed->onClick) return;
    // The handler may replace itself; call a copy.
    auto handler = pressed->onClick;
    handler(pressed->gameObject());
}

void Reset() {
    gPressed.Reset();
    gPressActive = false;
}

Vec3 Centre(const ClickArea& area) {
    return area.gameObject().transform().TransformPoint({area.offset.x, area.offset.y, 0});
}

std::vector<ClickArea*> Tappable() {
    std::vector<ClickArea*> out;
    for (const auto& owned : Engine::Objects()) {
        const GameObject& g = *owned;
        if (!g.activeInHierarchy() || g.isDestroying()) continue;
        for (const auto& c : g.components()) {
            auto* area = dynamic_cast<ClickArea*>(c.get());
            if (!area || !area->Pickable()) continue;
            const Vec3 centre = Centre(*area);
            const Vec2 screen = Camera::MainWorldToScreen(centre);
            if (screen.x < 0 || screen.y < 0 || screen.x > Camera::kScreenWidth ||
                screen.y > Camera::kScreenHeight)
                continue;
            // Only the centre is tested: an area covered there is left out even if its edges could
            // be tapped.
            if (AreaAt(centre) == area) out.push_back(area);
        }
    }
    // In picking order: screen overlays first, then nearest; on equal z the later-created first.
    std::reverse(out.begin(), out.end());
    // The sort must be stable to keep the reversed order on equal z. Created as A (z 3), B (z 1),
    // C (z 3), the list reverses to C, B, A and sorts to B, C, A.
    std::stable_sort(out.begin(), out.end(), [](const ClickArea* a, const ClickArea* b) {
        const bool oa = ScreenOverlay::Covers(a->gameObject()), ob = ScreenOverlay::Covers(b->gameObject());
        if (oa != ob) return oa;
        return a->gameObject().transform().position().z < b->gameObject().transform().position().z;
    });
    return out;
}

ClickArea* TapTarget(const std::string& name) {
    for (ClickArea* area : Tappable())
        if (area->gameObject().name == name) return area;
    return nullptr;
}

}  // namespace UiPicking
