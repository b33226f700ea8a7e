#pragma once
// Engine-internal: the SDL_Renderer backend, on a window or on an offscreen surface (software
// rasteriser). The 1280×720 canvas is scaled into the output and letterboxed. Atlas pages are
// textures, decoded on worker threads as soon as the renderer exists and uploaded when a frame
// first draws from them (the rest one a frame after that). Text blocks are rasterised white
// once per (text, size, face) and tinted per vertex.
// Consecutive quads that share a texture go out in one SDL_RenderGeometry call.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

class SdlRenderer : public RenderBackend {
public:
    /// A renderer for the window (accelerated, software as fallback); nullptr on failure (logged).
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
    /// A software renderer drawing into a width × height surface; nullptr on failure (logged).
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
    ~SdlRenderer() override;

    void DrawFrame(const FrameDraws& frame) override;
    /// Shows the frame drawn last (window only).
    void Present();
    /// Waits until every queued draw has reached the target (offscreen timing).
    void Finish();
    /// Reads back the frame drawn last.
    Image Capture();

    /// Draw calls of the last frame (for the benchmark and tests).
    int lastBatchCount() const { return batches_; }
    /// Prepares vertices without drawing (benchmark of the CPU side).
    void PrepareOnly(const FrameDraws& frame);

private:
    SdlRenderer() = default;
    struct TextTexture {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0, height = 0;  // fill block, pixels
        int blockHeight = 0;        // line skip × lines: the part that maps onto the text's quad
        int outlinePx = 0;
        uint64_t lastUsed = 0;
    };
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };

    struct PageLoads;
    /// Starts decoding the atlas pages on worker threads when the atlas changed.
    void EnsurePages();
    /// The page's texture, uploaded now if it was not yet (waiting for its decode if needed);
    /// nullptr if it could not be loaded. Its size in pixels goes to `size`.
    SDL_Texture* Page(size_t page, Vec2& size);
    /// Uploads one page whose decode has finished, if any (the rest of the atlas, between frames).
    void UploadOneReadyPage();
    void Upload(size_t page, SDL_Surface* pixels);
    TextTexture* Text(const DrawItem& d, float linePixels);
    void Build(const FrameDraws& frame, bool submit);
    /// `uv` in texture space (0..1, y down); `texSize` in pixels.
    void Quad(SDL_Texture* tex, const Vec2 out[4], const Vec2 uv[4], Color c, Vec2 texSize);
    /// Software renderer: an upright quad as one scaled copy, much cheaper than two triangles.
    bool UprightCopy(SDL_Texture* tex, const Vec2 out[4], const Vec2 uv[4], Color c, Vec2 texSize);
    void Flush();
    void EvictText();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    bool submit_ = true;
    bool software_ = false;
    unsigned atlasGeneration_ = 0;
    std::vector<SDL_Texture*> pages_;
    std::vector<Vec2> pageSizes_;
    std::unique_ptr<PageLoads> loads_;  // pages being decoded; null once every page is uploaded
    bool firstFrameDrawn_ = false;
    std::unordered_map<std::string, TextTexture> text_;
    uint64_t frameCounter_ = 0;
    // The batch being built.
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int batches_ = 0;
    // Canvas to output mapping of the frame being drawn.
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};
