/*
 * Gives the rest of the program one set of functions for presentation, forwarding to the render
 * system registered with the engine. The system is looked up at every call, so the functions also
 * work before Install, when they fall back to headless answers, do nothing or report failure. The
 * coordinate helpers undo the scaling and centring of the canvas inside the window.
 */
#include "engine/render/RenderModule.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {
RenderSystem* Sys() {
    return Engine::GetSystem<RenderSystem>();
}
}  // namespace

namespace RenderModule {

bool Install(bool headless, int width, int height) {
    if (Sys()) return true;
    auto render = std::make_unique<RenderSystem>(headless, width, height);
    // Init runs before anything is registered, so a failed start leaves the engine without either
    // system.
    if (!render->Init()) return false;
    // Input goes in ahead of rendering. An input system that is already present is kept.
    if (!Engine::GetSystem<InputSystem>()) Engine::AddSystem(std::make_unique<InputSystem>(!headless));
    Engine::AddSystem(std::move(render));
    return true;
}

bool Installed() {
    return Sys() != nullptr;
}

bool IsHeadless() {
    const RenderSystem* s = Sys();
    return !s || s->headless();
}

void RequestScreenshot(const std::string& path) {
    if (RenderSystem* s = Sys())
        s->RequestScreenshot(path);
    else
        Log::Error("screenshot {} not possible: rendering is not set up", path);
}

// With no render system nothing can have failed, so the answer is true.
bool ScreenshotOk() {
    const RenderSystem* s = Sys();
    return !s || s->screenshotOk();
}

bool WriteScreenshot(const std::string& path) {
    RenderSystem* s = Sys();
    return s && s->SaveScreenshot(path);
}

Image CaptureLastFrame() {
    RenderSystem* s = Sys();
    return s ? s->Capture() : Image{};
}

Vec2 WindowSize() {
    const RenderSystem* s = Sys();
    if (!s || !s->window())
        return {static_cast<float>(Camera::kScreenWidth), static_cast<float>(Camera::kScreenHeight)};
    int w = 0, h = 0;
    SDL_GetWindowSize(s->window(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 WindowToScreen(Vec2 p) {
    const RenderSystem* s = Sys();
    if (!s || !s->window()) return p;
    const Vec2 win = WindowSize();
    // The smaller ratio makes the whole canvas fit, and the rest is split into equal bars. A
    // 1600×720 window gives scale 1 and 160 at each side, so window x 160 is canvas x 0. Points on
    // the bars come out below 0 or beyond the canvas size.
    const float scale = std::min(win.x / Camera::kScreenWidth, win.y / Camera::kScreenHeight);
    // A window with no area would otherwise cause a division by zero below.
    if (scale <= 0) return p;
    const float ox = (win.x - Camera::kScreenWidth * scale) * 0.5f;
    const float oy = (win.y - Camera::kScreenHeight * scale) * 0.5f;
    return {(p.x - ox) / scale, (p.y - oy) / scale};
}

void ToggleFullscreen() {
    if (RenderSystem* s = Sys()) s->ToggleFullscreen();
}

}  // namespace RenderModule
