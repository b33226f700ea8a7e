#pragma once
// Setting up presentation: the window (or none when headless), the renderer, screenshots.
// main() calls Install once, before the first scene; the systems go with Engine::Shutdown.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace RenderModule {

/// Adds the input system and then the render system to the frame loop. Window mode opens an
/// SDL window "Oakwarden" of width × height (resizable, F11 toggles fullscreen); headless draws
/// nothing but keeps the frame's draw list (NullRenderer) and renders it offscreen for
/// screenshots at width × height. Returns false (logged) if the window cannot be opened.
/// Calling it again does nothing.
bool Install(bool headless, int width = 1280, int height = 720);
bool Installed();
bool IsHeadless();

/// The last frame is written as a PNG to `path` when the program quits (AppEvent::Quit).
void RequestScreenshot(const std::string& path);
/// False when a requested screenshot could not be written (logged).
bool ScreenshotOk();
/// Renders the last frame offscreen now and writes it as PNG. False (logged) on failure.
bool WriteScreenshot(const std::string& path);
/// Renders the last frame offscreen and returns its pixels (empty if not installed).
Image CaptureLastFrame();

/// Window points to canvas pixels (see Camera), through the letterbox. Identity when headless.
Vec2 WindowToScreen(Vec2 windowPoint);
/// Window size in points (the canvas size when headless).
Vec2 WindowSize();
void ToggleFullscreen();

}  // namespace RenderModule
