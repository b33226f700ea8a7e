#pragma once
// Pointer, touch and key state for this frame, updated in the frame's input phase.
// On desktop the mouse is touch 0; SDL finger events give real multi-touch. Positions are in
// screen pixels of the 1280×720 canvas (origin top-left, see Camera), whatever the window size.
//
// A press and a release of the same pointer never land in the same frame: a release that
// arrives in the frame of its press is applied in the next frame, so every tap has a Began
// frame and an Ended frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

/// The keys the engine and tools use. Android's back button reads as Escape.
enum class KeyCode {
    Escape,
    Return,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    PageUp,
    PageDown,
    Home,
    End,
    F3,
    F9,
    Count
};

namespace Input {
int touchCount();
/// Touch i of this frame (0 <= i < touchCount()), in the order the touches began.
Touch GetTouch(int i);
/// Button 0 is the primary pointer (left mouse button, or the first finger); 1 right, 2 middle.
/// Held, pressed this frame, released this frame.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
/// Pointer in screen pixels and in world units (through the main camera, z = 0).
Vec2 mousePosition();
Vec3 mouseWorldPosition();

/// The key's name in play scripts and docs ("Escape", "Return", "Left", "F9", ...); KeyByName
/// also takes "Back" for Escape (the phone's back button). False for an unknown name.
const char* KeyName(KeyCode key);
bool KeyByName(const std::string& name, KeyCode& out);

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

/// Tests and replays: feed pointer events tagged by frame (Time::frameCount). Applied when that
/// frame's input runs; events for a frame already past are applied at the next input phase.
/// `down` equal to the current state is a move.
void InjectPointer(unsigned long long frame, Vec2 screen, bool down);
/// Tests: a tap (down on `frame`, up on `frame + 1`) at a world position (converted through the
/// main camera when the frame runs).
void InjectTapAtWorld(unsigned long long frame, Vec3 world);
/// Tests: a finger of a touch screen (ids are the caller's).
void InjectTouch(unsigned long long frame, int finger, Vec2 screen, bool down);
void InjectKey(unsigned long long frame, KeyCode key, bool down);

/// What the primary pointer did: went down, moved, went up.
enum class PointerAction { Press, Move, Release };
/// Play scripts: one primary-pointer event for `frame`, as the mouse would give it (a press
/// while down or a release while up changes nothing).
void InjectPointerAction(unsigned long long frame, PointerAction action, Vec2 screen);
/// Recordings: told of every press, move and release of the primary pointer (the mouse, or the
/// first finger down) in the input phase of the frame that applies it, wherever it came from.
/// A move is reported only when the position changes. Pass nullptr to stop.
using PointerListener = std::function<void(uint64_t frame, PointerAction action, Vec2 screen)>;
void SetPointerListener(PointerListener listener);
/// Drops every touch, held button, key and pending event (tests, focus loss).
void Reset();
}  // namespace Input
