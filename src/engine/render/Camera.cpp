/*
 * Converts between canvas pixels and world units, and picks the camera that does so for the scene.
 * Cameras enter a shared list when enabled and leave it when disabled, and the main camera is
 * looked up in that list at each call. Both directions go through the same pair of helpers, so
 * they stay inverse to each other; the static versions fall back to a default view at the origin
 * when no camera qualifies.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace {
// Enabled cameras in the order they were enabled; main() is the first.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}

constexpr float kDefaultSize = 3.6f;
constexpr float kHalfW = Camera::kScreenWidth * 0.5f, kHalfH = Camera::kScreenHeight * 0.5f;

// Half the canvas height over half the visible height: 360 / 3.6 = 100. A zero, tiny or negative
// size takes the default, which avoids dividing by zero.
float Ppu(float orthoSize) {
    return kHalfH / (orthoSize > 1e-4f ? orthoSize : kDefaultSize);
}

// Screen y grows downwards and world y upwards, hence the minus. With the centre at the origin and
// 100 pixels per unit, pixel (1280, 0) becomes (6.4, 3.6).
Vec3 ToWorld(Vec2 screen, Vec2 centre, float ppu) {
    return {centre.x + (screen.x - kHalfW) / ppu, centre.y - (screen.y - kHalfH) / ppu, 0};
}
Vec2 ToScreen(Vec3 world, Vec2 centre, float ppu) {
    return {kHalfW + (world.x - centre.x) * ppu, kHalfH - (world.y - centre.y) * ppu};
}
}  // namespace

Camera* Camera::main() {
    // A camera being destroyed may still be listed, so it is passed over here.
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && !c->gameObject().isDestroying()) return c;
    return nullptr;
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

float Camera::PixelsPerUnit() const {
    return Ppu(orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ToWorld(screen, gameObject().transform().position().xy(), PixelsPerUnit());
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return ToScreen(world, gameObject().transform().position().xy(), PixelsPerUnit());
}

Rect Camera::ViewRect() const {
    const Vec2 c = gameObject().transform().position().xy();
    const float halfH = kHalfH / PixelsPerUnit(), halfW = kHalfW / PixelsPerUnit();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 Camera::MainScreenToWorld(Vec2 screen) {
    if (const Camera* c = main()) return c->ScreenToWorldPoint(screen);
    return ToWorld(screen, {0, 0}, Ppu(kDefaultSize));
}

Vec2 Camera::MainWorldToScreen(Vec3 world) {
    if (const Camera* c = main()) return c->WorldToScreenPoint(world);
    return ToScreen(world, {0, 0}, Ppu(kDefaultSize));
}
