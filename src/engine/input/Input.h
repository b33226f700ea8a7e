#pragma once
// Pointer and touch state for this frame. On desktop the mouse is touch 0.
#include <vector>

#include "engine/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {
int touchCount();
/// Touch i of this frame (0 <= i < touchCount()).
Touch GetTouch(int i);
/// Primary (left) mouse button / first touch: held, pressed this frame, released this frame.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
/// Pointer in screen pixels and in world units (through the main camera).
Vec2 mousePosition();
Vec3 mouseWorldPosition();

/// Tests and replays: feed pointer events tagged by frame. Applied when that frame's input runs.
void InjectPointer(unsigned long long frame, Vec2 screen, bool down);
/// Tests: a tap (down on `frame`, up on `frame + 1`) at a world position.
void InjectTapAtWorld(unsigned long long frame, Vec3 world);
}  // namespace Input
