#pragma once
// Orthographic camera: 7.2 world units tall, 12.8 wide at 16:9 (letterboxed on other aspects).
//
// Screen coordinates are pixels of the 1280×720 game canvas, origin top-left, y down, whatever
// the window's real size: the canvas is scaled into the window and letterboxed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Camera : public Behaviour {
public:
    /// The game canvas, in screen pixels.
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 720;

    float orthographicSize = 3.6f;  // half the visible height
    Color backgroundColor = Color::FromRGBA8(20, 24, 32);

    /// The camera that renders the scene (the first active one enabled), or nullptr.
    static Camera* main();

    /// Screen pixels (origin top-left of the canvas) to world (z = 0), and back.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// Visible world rectangle.
    Rect ViewRect() const;
    /// Screen pixels per world unit (100 at the default size).
    float PixelsPerUnit() const;

    /// As above for the main camera, or for the default view (centred on the origin,
    /// 7.2 units tall) when there is no camera.
    static Vec3 MainScreenToWorld(Vec2 screen);
    static Vec2 MainWorldToScreen(Vec3 world);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
