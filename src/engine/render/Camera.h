#pragma once
// Orthographic camera: 7.2 world units tall, 12.8 wide at 16:9 (letterboxed on other aspects).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Camera : public Behaviour {
public:
    float orthographicSize = 3.6f;  // half the visible height
    Color backgroundColor = Color::FromRGBA8(20, 24, 32);

    /// The camera that renders the scene (the first active one), or nullptr.
    static Camera* main();

    /// Screen pixels (origin top-left of the window) to world, and back.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// Visible world rectangle.
    Rect ViewRect() const;
};
