#pragma once
// Which click area a point or the pointer is over: among the pickable areas containing it, the
// one nearest the camera (lowest world z); on equal z the one created later.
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
}  // namespace UiPicking
