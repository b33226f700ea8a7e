#pragma once
// Engine-internal: the render phase. Collects the quads of every registered Renderable, sorts
// them far to near (world z descending, then sortingOrder, then creation order) and hands the
// frame to the backend.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
class SdlRenderer;

class RenderSystem : public FrameSystem {
public:
    RenderSystem(bool headless, int width, int height);
    ~RenderSystem() override;
    /// Opens the window in window mode. False (logged) on failure.
    bool Init();

    void Render() override;
    /// Collects and sorts this frame's draws without drawing them.
    void Prepare();
    const FrameDraws& LastFrame() const { return frame_; }

    Image Capture();
    bool SaveScreenshot(const std::string& path);
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    bool screenshotOk() const { return screenshotOk_; }

    bool headless() const { return headless_; }
    SDL_Window* window() const { return window_; }
    SdlRenderer* windowRenderer() const { return windowRenderer_.get(); }
    void ToggleFullscreen();

private:
    void OnQuit();

    bool headless_;
    int width_, height_;
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    std::unique_ptr<SdlRenderer> windowRenderer_;
    std::unique_ptr<SdlRenderer> offscreen_;
    DrawList list_;
    FrameDraws frame_;
    std::vector<std::pair<uint64_t, uint32_t>> keys_;  // packed sort key, item index
    std::string screenshotPath_;
    bool screenshotOk_ = true;
    int quitSubscription_ = 0;
    int sdlListener_ = 0;
};
