#pragma once
// Which click area a point or the pointer is over: among the pickable areas containing it, the
// one nearest the camera (lowest world z); on equal z the one created later.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class ClickArea;

namespace UiPicking {
/// nullptr when no pickable area contains the point.
ClickArea* AreaAt(Vec3 world);
ClickArea* AreaUnderPointer();
bool IsPointerOverArea();

/// Input phase: the primary pointer went down / up at this world point. Up over the area that
/// took the press calls its handler.
void PointerDown(Vec3 world);
void PointerUp(Vec3 world);
/// Forgets a press in progress (scene change, tests).
void Reset();

/// World position of the centre of an area's box.
Vec3 Centre(const ClickArea& area);
/// Pickable areas whose centre is on the canvas and a tap there would reach (no other area
/// covers it), in picking order: screen overlays first, then nearest the camera first.
std::vector<ClickArea*> Tappable();
/// What `tap NAME` presses: of the tappable areas on objects named `name`, the one nearest the
/// camera; nullptr if there is none.
ClickArea* TapTarget(const std::string& name);
}  // namespace UiPicking
