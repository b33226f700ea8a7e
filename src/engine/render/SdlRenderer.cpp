/*
 * Turns a sorted frame of quads into SDL draw calls, for a window or for an offscreen surface.
 * Build maps world corners to output pixels and passes them to Quad, which gathers neighbours that
 * share a texture into one batch; on a software renderer upright quads go out as plain copies
 * instead. Atlas pages are decoded by worker threads, but their textures are created on the thread
 * that draws, when a sprite first needs the page or one at a time after a present. Text is
 * rasterised white into cached textures and tinted when drawn. Draw order must survive batching,
 * so the open batch is flushed before anything that cannot join it.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/time/StartupClock.h"

namespace {
// Text is rasterised at one of these point sizes (the next one up from what is needed), so a
// label that a tween scales does not get a new texture every frame.
constexpr std::array<int, 26> kTextSizes = {6,  8,  10, 12, 14, 16, 18,  20,  24,  28,  32,  36,  40,
                                            48, 56, 64, 72, 84, 96, 112, 128, 150, 180, 220, 260, 300};
// Unused text textures are dropped after this many frames.
constexpr uint64_t kTextKeepFrames = 120;
// Sweeping at intervals means a texture outlives the limit a little: last used on frame 59 it goes
// on frame 180, last used on frame 60 it stays until frame 240, if both of those frames are drawn.
constexpr uint64_t kTextSweepEvery = 60;
// Outline thickness, as a fraction of the point size.
constexpr float kOutlineFraction = 0.08f;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Relies on kTextSizes being in ascending order: 25 gives 28. Anything above the last entry gets
// 300, and the quad then stretches the texture.
int BucketSize(int pt) {
    for (int s : kTextSizes)
        if (s >= pt) return s;
    return kTextSizes.back();
}

// Blits the lines of a text block, white, into one surface; nullptr if nothing could be drawn.
// Lays white glyphs onto the block keeping the stronger coverage of each pixel: a line's
// descenders reach into the next line's first rows, and a plain copy of that line would erase
// them (and blending would darken their edges).
void MergeWhite(SDL_Surface* line, SDL_Surface* block, int x0, int y0) {
    // The loop below reads alpha from the top byte of each pixel, so any other layout is converted
    // to a new surface first.
    SDL_Surface* src = line->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? line
                           : SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    SDL_LockSurface(src);
    SDL_LockSurface(block);
    // Starting at -y0 when y0 is negative, and stopping at the block's last row, clips the line to
    // the block; the x loop does the same sideways.
    for (int y = std::max(0, -y0); y < src->h && y0 + y < block->h; ++y) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* to =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) + (y0 + y) * block->pitch);
        for (int x = std::max(0, -x0); x < src->w && x0 + x < block->w; ++x) {
            // Takes the larger alpha, not the sum: 200 over 90 stays 200. Covered pixels are pure
            // white so that the colour modulation at draw time gives the exact text colour.
            const uint32_t a = std::max(from[x] >> 24, to[x0 + x] >> 24);
            to[x0 + x] = a == 0 ? 0 : (a << 24) | 0x00ffffffu;
        }
    }
    SDL_UnlockSurface(block);
    SDL_UnlockSurface(src);
    // Frees the converted copy alone; `line` still belongs to the caller.
    if (src != line) SDL_FreeSurface(src);
}

// `lineHeight` is one line's full height (ascent + descent, as rendered): the last line's
// descenders hang below the block of line skips.
SDL_Surface* RasteriseBlock(TTF_Font* font, const std::vector<std::string_view>& lines, int lineSkip,
                            int lineHeight, int pad, TextAlign align, int fillWidth,
                            const std::vector<int>& fillWidths) {
    // `pad` is the outline thickness, 0 for the fill. Two lines with a skip of 30 and a line
    // height of 36 give 30 + 36 = 66 rows, plus the padding above and below.
    const int width = fillWidth + 2 * pad;
    const int height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight + 2 * pad;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    std::string buffer;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but keeps its row, because the vertical position comes from
        // the index i.
        if (lines[i].empty()) continue;
        // SDL_ttf wants a terminated string, which a string_view into the text does not promise.
        buffer.assign(lines[i]);
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, buffer.c_str(), white);
        if (!line) continue;
        int x = 0;
        // Outlined lines are placed by the fill widths too. With a widest line of 200, a line of
        // 100 starts at 50 in both textures, so the outline stays in step with its fill.
        if (align == TextAlign::Center) x = (fillWidth - fillWidths[i]) / 2;
        if (align == TextAlign::Right) x = fillWidth - fillWidths[i];
        MergeWhite(line, block, x, lineSkip * static_cast<int>(i));
        SDL_FreeSurface(line);
    }
    return block;
}
}  // namespace

// Tries an accelerated renderer, then a software one; nullptr if both fail. The window stays the
// caller's: the destructor does not touch it.
std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r->renderer_) {
        Log::Warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        Log::Error("cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Asks SDL what it really created, since this flag decides whether Quad tries plain copies
    // before geometry.
    r->software_ = SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    r->EnsurePages();  // the pages decode while the game sets up
    return r;
}

// Draws into a surface that this object owns. Page loading is not started here, so it begins with
// the first Build.
std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        Log::Error("cannot create an offscreen surface: {}", SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::Error("cannot create the offscreen renderer: {}", SDL_GetError());
        return nullptr;
    }
    r->software_ = true;
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

SdlRenderer::~SdlRenderer() {
    // Order matters from here on: the workers are joined first, textures go before the renderer
    // that made them, and the surface goes last because the offscreen renderer draws into it.
    loads_.reset();
    for (auto& [key, t] : text_) {
        if (t.fill) SDL_DestroyTexture(t.fill);
        if (t.outline) SDL_DestroyTexture(t.outline);
    }
    for (SDL_Texture* t : pages_)
        if (t) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Decodes the atlas pages on a few worker threads; the main thread takes each page's pixels
// when it uploads the page, and frees them right after.
struct SdlRenderer::PageLoads {
    // One page's state. `decoded` with null `pixels` means the load failed; `taken` means the
    // pixels have been handed over and the slot no longer owns them.
    struct Slot {
        std::string path;
        SDL_Surface* pixels = nullptr;
        bool decoded = false;
        bool taken = false;
    };
    std::vector<Slot> slots;
    // Guards pixels, decoded and taken while workers run. The slots vector is complete before the
    // first thread starts and is not resized later, so paths are read without the lock.
    std::mutex mutex;
    std::condition_variable done;
    // Next slot to decode. The atomic increment gives each slot to a single worker.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;

    explicit PageLoads(const std::vector<std::string>& paths) {
        for (const std::string& p : paths) slots.push_back({p});
        IMG_Init(IMG_INIT_PNG);  // here, not raced by the first loads
        // No more threads than pages. If the platform reports 0 there are no workers, and Take
        // decodes on the calling thread.
        const size_t count = std::min<size_t>(slots.size(), Platform::WorkerThreads());
        for (size_t i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
    }
    ~PageLoads() {
        // A worker finishes the page it is on, then sees an index past the end and stops, so the
        // joins wait for at most one decode per worker.
        next = slots.size();  // nothing new is started
        for (std::thread& t : workers) t.join();
        for (Slot& s : slots)
            if (s.pixels) SDL_FreeSurface(s.pixels);
    }
    void Work() {
        for (size_t i = next++; i < slots.size(); i = next++) {
            // The slow decode runs outside the lock; the result is published under it.
            SDL_Surface* pixels = IMG_Load(slots[i].path.c_str());
            if (!pixels) Log::Error("cannot load atlas page {}: {}", slots[i].path, IMG_GetError());
            std::lock_guard lock(mutex);
            // A failed load is published as well, with null pixels; otherwise a waiting Take would
            // never wake.
            slots[i].pixels = pixels;
            slots[i].decoded = true;
            done.notify_all();
        }
    }
    /// The decoded pixels (the caller frees them), waiting if `wait`; false if not decoded yet.
    bool Take(size_t i, bool wait, SDL_Surface*& pixels) {
        // Reading `decoded` without the lock is fine here because there is no other thread to
        // write it.
        if (workers.empty() && wait && !slots[i].decoded) {
            // No threads on this platform: decode here, when the page is needed.
            slots[i].pixels = IMG_Load(slots[i].path.c_str());
            if (!slots[i].pixels) Log::Error("cannot load atlas page {}: {}", slots[i].path, IMG_GetError());
            slots[i].decoded = true;
        }
        std::unique_lock lock(mutex);
        if (wait) done.wait(lock, [&] { return slots[i].decoded; });
        // A page is handed out once; later calls for it return false. True can still come with
        // null pixels, when the decode failed.
        if (!slots[i].decoded || slots[i].taken) return false;
        slots[i].taken = true;
        pixels = std::exchange(slots[i].pixels, nullptr);
        return true;
    }
};

// Starts the pages over whenever the atlas generation has changed. Build calls it before
// collecting any quads, so no open batch refers to a texture destroyed here.
void SdlRenderer::EnsurePages() {
    const SpriteAtlas& atlas = SpriteAtlas::Main();
    if (atlasGeneration_ == SpriteAtlas::Generation()) return;
    // Joins workers still decoding the old atlas and frees what they produced before new loads
    // begin.
    loads_.reset();
    for (SDL_Texture* t : pages_)
        if (t) SDL_DestroyTexture(t);
    pages_.assign(atlas.pages().size(), nullptr);
    pageSizes_.assign(atlas.pages().size(), Vec2{0, 0});  // 0: not uploaded yet
    if (!atlas.pages().empty()) loads_ = std::make_unique<PageLoads>(atlas.pages());
    atlasGeneration_ = SpriteAtlas::Generation();
}

// Returns the page's texture and its size in pixels, waiting for the decode if the page is not
// uploaded yet. The texture is null if the page failed, but the size is still non-zero, so callers
// can divide by it.
SDL_Texture* SdlRenderer::Page(size_t page, Vec2& size) {
    // With no loader left the page cannot arrive, so it is marked as settled at 1 by 1.
    if (pageSizes_[page].x == 0 && !loads_) pageSizes_[page] = {1, 1};
    if (pageSizes_[page].x == 0) {
        const auto start = std::chrono::steady_clock::now();
        SDL_Surface* pixels = nullptr;
        if (loads_->Take(page, true, pixels)) {
            const double waited =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (waited >= 1.0) Log::Debug("atlas page {} was drawn before its decode ended: waited {:.0f} ms", page, waited);
            Upload(page, pixels);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // Time spent here counts towards startup until the first frame has been presented.
            if (!firstFrameDrawn_) StartupClock::Add("atlas", ms);
        }
    }
    size = pageSizes_[page];
    return pages_[page];
}

// Takes ownership of `pixels`, which may be null after a failed decode.
void SdlRenderer::Upload(size_t page, SDL_Surface* pixels) {
    SDL_Texture* tex = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    // A failed page keeps this 1 by 1 size. Being non-zero, it marks the page as settled, so it is
    // not tried again on every frame.
    int w = 1, h = 1;
    if (tex) {
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else if (pixels) {
        Log::Error("cannot upload atlas page {}: {}", page, SDL_GetError());
    }
    // The texture holds the pixels now.
    if (pixels) SDL_FreeSurface(pixels);
    pages_[page] = tex;
    pageSizes_[page] = {static_cast<float>(w), static_cast<float>(h)};
    bool all = true;
    for (const Vec2& sz : pageSizes_) all = all && sz.x != 0;
    // Once every page is settled the loader goes, joining its threads. Callers must not use loads_
    // after Upload without checking it again.
    if (all) loads_.reset();
}

// Uploads at most one page a call, to spread the cost over frames. With workers it does not wait:
// pages still decoding are passed over and a later one that is ready may go first.
void SdlRenderer::UploadOneReadyPage() {
    for (size_t i = 0; loads_ && i < pages_.size(); ++i) {
        if (pageSizes_[i].x != 0) continue;
        SDL_Surface* pixels = nullptr;
        // Without workers the next page is decoded here, one a frame.
        if (loads_->Take(i, loads_->workers.empty(), pixels)) {
            Upload(i, pixels);
            // Leaves at once, as Upload may have destroyed loads_.
            return;
        }
    }
}

// Finds or makes the textures for one text at one size; nullptr if there is nothing to draw.
// Colour is not part of the key, since the textures are white and tinted later, so a label that
// fades or changes colour reuses them.
SdlRenderer::TextTexture* SdlRenderer::Text(const DrawItem& d, float linePixels) {
    const int pt = BucketSize(Fonts::PointSizeForLine(d.bold, linePixels));
    // At 48 points the outline is 3.84, rounded to 4 pixels; at 6 points 0.48 rounds to 0 and is
    // raised to 1.
    const int outlinePx = d.outline ? std::max(1, static_cast<int>(std::lround(pt * kOutlineFraction))) : 0;
    std::string key = d.text;
    key += '\x1f';
    key += std::to_string(pt);
    key += d.bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(d.align));
    key += std::to_string(outlinePx);
    if (auto it = text_.find(key); it != text_.end()) {
        it->second.lastUsed = frameCounter_;
        return it->second.fill ? &it->second : nullptr;
    }
    // The entry is stored before anything can fail. Text that cannot be drawn then stays cached
    // with a null fill and is not rasterised again each frame, until EvictText drops it.
    TextTexture& t = text_[key];
    t.lastUsed = frameCounter_;
    TTF_Font* font = Fonts::Get(d.bold, pt);
    if (!font) return nullptr;
    const auto lines = TextLayout::SplitLines(d.text);
    const int skip = TTF_FontLineSkip(font);
    std::vector<int> widths(lines.size(), 0);
    int widest = 0;
    // Never less than the font's full height: rendered glyphs can reach a row below it.
    int lineHeight = std::max(skip, TTF_FontHeight(font));
    std::string buffer;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        buffer.assign(lines[i]);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, buffer.c_str(), &w, &h) == 0) {
            widths[i] = w;
            lineHeight = std::max(lineHeight, h);
        }
        widest = std::max(widest, widths[i]);
    }
    if (widest <= 0) return nullptr;
    SDL_Surface* fill = RasteriseBlock(font, lines, skip, lineHeight, 0, d.align, widest, widths);
    if (!fill) return nullptr;
    t.fill = SDL_CreateTextureFromSurface(renderer_, fill);
    t.width = fill->w;
    t.height = fill->h;
    // Height counted in line skips alone, which is what the quad covers. The texture can be
    // taller, and Build extends the quad by the difference.
    t.blockHeight = skip * static_cast<int>(lines.size());
    SDL_FreeSurface(fill);
    if (t.fill) {
        SDL_SetTextureBlendMode(t.fill, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.fill, SDL_ScaleModeLinear);
    }
    if (outlinePx > 0) {
        // The outline comes from a separate font instance. If that or its surface fails, the text
        // is still drawn, without an outline.
        if (TTF_Font* outlined = Fonts::Get(d.bold, pt, outlinePx)) {
            if (SDL_Surface* o =
                    RasteriseBlock(outlined, lines, skip, lineHeight, outlinePx, d.align, widest, widths)) {
                t.outline = SDL_CreateTextureFromSurface(renderer_, o);
                if (t.outline) {
                    SDL_SetTextureBlendMode(t.outline, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(t.outline, SDL_ScaleModeLinear);
                }
                t.outlinePx = outlinePx;
                SDL_FreeSurface(o);
            }
        }
    }
    return t.fill ? &t : nullptr;
}

// Destroys textures that no frame has used lately, together with their cache entries. Build calls
// it after the last Flush, when no batch can still point at them.
void SdlRenderer::EvictText() {
    if (frameCounter_ % kTextSweepEvery != 0) return;
    for (auto it = text_.begin(); it != text_.end();) {
        if (frameCounter_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = text_.erase(it);
        } else {
            ++it;
        }
    }
}

// Sends the open batch as one geometry call and empties it. In a prepare-only build the call is
// skipped but the batch is still counted.
void SdlRenderer::Flush() {
    if (!batchOpen_ || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        batchOpen_ = false;
        return;
    }
    if (submit_) {
        const Vertex* v = vertices_.data();
        // Position, colour and texture coordinates are interleaved in Vertex, so all three
        // pointers go into the same array with the same stride.
        SDL_RenderGeometryRaw(renderer_, batchTexture_, &v->x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&v->r), sizeof(Vertex), &v->u,
                              sizeof(Vertex), static_cast<int>(vertices_.size()), indices_.data(),
                              static_cast<int>(indices_.size()), sizeof(int));
    }
    ++batches_;
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
}

// Draws an axis-aligned quad as a fill or a copy and returns true; returns false for a tilted one,
// which Quad then sends as geometry. Mirrored quads and half turns pass the test and are handled
// by the flips.
bool SdlRenderer::UprightCopy(SDL_Texture* tex, const Vec2 out[4], const Vec2 uv[4], Color c, Vec2 texSize) {
    constexpr float eps = 0.01f;
    if (std::fabs(out[0].y - out[1].y) > eps || std::fabs(out[0].x - out[3].x) > eps) return false;
    // Geometry collected so far lies behind this quad, so it has to be drawn first.
    Flush();
    ++batches_;
    if (!submit_) return true;
    // The minimum and absolute difference give a positive rectangle even when the quad is
    // mirrored.
    const SDL_FRect dst{std::min(out[0].x, out[1].x), std::min(out[0].y, out[3].y),
                        std::fabs(out[1].x - out[0].x), std::fabs(out[3].y - out[0].y)};
    const uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
    if (!tex) {
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    // uv[0] is the corner drawn at out[0]; the copy's flips say where it went.
    const float u0 = std::min(uv[0].x, uv[2].x), u1 = std::max(uv[0].x, uv[2].x);
    const float v0 = std::min(uv[0].y, uv[2].y), v1 = std::max(uv[0].y, uv[2].y);
    // Back from 0..1 to texels: u from 0.25 to 0.5 on a page 1024 wide gives x 256 and width 256.
    const SDL_Rect src{static_cast<int>(std::lround(u0 * texSize.x)),
                       static_cast<int>(std::lround(v0 * texSize.y)),
                       static_cast<int>(std::lround((u1 - u0) * texSize.x)),
                       static_cast<int>(std::lround((v1 - v0) * texSize.y))};
    // A source that rounds to no texels counts as handled, so nothing is drawn for it.
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    // A flip is needed when the quad and its texture coordinates run in opposite directions; if
    // both are reversed they cancel out.
    if ((out[1].x < out[0].x) != (uv[1].x < uv[0].x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((out[3].y > out[0].y) != (uv[3].y > uv[0].y)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

// Adds one quad to the batch. A null texture means a solid fill in colour `c`. Corners run round
// the quad from out[0], and `texSize` is used by the copy path alone.
void SdlRenderer::Quad(SDL_Texture* tex, const Vec2 out[4], const Vec2 uv[4], Color c, Vec2 texSize) {
    if (software_ && UprightCopy(tex, out, uv, c, texSize)) return;
    // Quads join a batch only while the texture stays the same, so the far-to-near order is kept.
    if (batchOpen_ && tex != batchTexture_) Flush();
    batchTexture_ = tex;
    batchOpen_ = true;
    const int base = static_cast<int>(vertices_.size());
    const uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
    for (int i = 0; i < 4; ++i) vertices_.push_back({out[i].x, out[i].y, r, g, b, a, uv[i].x, uv[i].y});
    // Two triangles sharing the diagonal from corner 0 to corner 2. The second quad in a batch has
    // base 4 and gives 4, 5, 6 and 4, 6, 7.
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
}

// Walks the frame in sorted order and turns each item into quads. With `submit` false it does the
// same mapping and batching, and still loads the pages it meets, but draws nothing and skips text.
void SdlRenderer::Build(const FrameDraws& frame, bool submit) {
    submit_ = submit;
    ++frameCounter_;
    batches_ = 0;
    EnsurePages();

    int ow = Camera::kScreenWidth, oh = Camera::kScreenHeight;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // The smaller ratio fits the whole canvas into the output. If the output is 2 times the design
    // width but 1.5 times its height, the scale is 1.5 and the spare width is split into two equal
    // side bars.
    scale_ = std::min(static_cast<float>(ow) / Camera::kScreenWidth,
                      static_cast<float>(oh) / Camera::kScreenHeight);
    offsetX_ = (static_cast<float>(ow) - Camera::kScreenWidth * scale_) * 0.5f;
    offsetY_ = (static_cast<float>(oh) - Camera::kScreenHeight * scale_) * 0.5f;
    const SDL_Rect canvas{static_cast<int>(std::lround(offsetX_)), static_cast<int>(std::lround(offsetY_)),
                          static_cast<int>(std::lround(Camera::kScreenWidth * scale_)),
                          static_cast<int>(std::lround(Camera::kScreenHeight * scale_))};
    if (submit) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const Color bg = frame.view.background;
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderFillRect(renderer_, &canvas);
        // Keeps anything that reaches past the canvas off the black bars.
        SDL_RenderSetClipRect(renderer_, &canvas);
    }

    // Output pixels per world unit. World y points up and output y down, hence the opposite signs
    // below; a point at the view's centre lands in the middle of the canvas.
    const float k = frame.view.pixelsPerUnit * scale_;
    const float cx = offsetX_ + Camera::kScreenWidth * 0.5f * scale_ - frame.view.center.x * k;
    const float cy = offsetY_ + Camera::kScreenHeight * 0.5f * scale_ + frame.view.center.y * k;
    const SpriteAtlas& atlas = SpriteAtlas::Main();
    Vec2 out[4];
    Vec2 uv[4];
    for (uint32_t index : frame.order) {
        const DrawItem& d = frame.items[index];
        for (int i = 0; i < 4; ++i) out[i] = {cx + d.pos[i].x * k, cy - d.pos[i].y * k};
        switch (d.kind) {
            case DrawKind::Sprite: {
                // An item whose sprite index is outside the atlas draws nothing.
                if (d.sprite < 0 || d.sprite >= atlas.Count()) break;
                const SpriteInfo& s = atlas.At(d.sprite);
                const size_t page = static_cast<size_t>(s.page);
                if (page >= pages_.size()) break;
                Vec2 size;
                SDL_Texture* tex = Page(page, size);
                for (int i = 0; i < 4; ++i)
                    uv[i] = {
                        (static_cast<float>(s.x) + d.uv[i].x * static_cast<float>(s.w)) / size.x,
                        (static_cast<float>(s.y) + (1.0f - d.uv[i].y) * static_cast<float>(s.h)) / size.y};
                // Quad would paint a solid rectangle for a null texture, so a sprite whose page
                // failed is left out when drawing.
                if (tex || !submit) Quad(tex, out, uv, d.color, size);
                break;
            }
            case DrawKind::Missing: {
                for (int i = 0; i < 4; ++i) uv[i] = {0, 0};
                Quad(nullptr, out, uv, d.color, {1, 1});
                break;
            }
            case DrawKind::Text: {
                if (!submit) break;  // rasterising is the backend's cost, not preparation
                // The left edge's length, not its height alone, so rotated text gets the right
                // size. An edge of 120 pixels over 3 lines asks for 40 pixels a line.
                const float dx = out[3].x - out[0].x, dy = out[3].y - out[0].y;
                const float linePx = std::sqrt(dx * dx + dy * dy) / static_cast<float>(std::max(1, d.lines));
                if (linePx < 1.0f) break;
                TextTexture* t = Text(d, linePx);
                if (!t) break;
                // Texture space (0..1) maps onto the block of line skips; y runs down in
                // textures. The last line's descenders hang below it (out[0], out[1] are the
                // bottom corners).
                const Vec2 tuv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                const float blockPx = static_cast<float>(std::max(1, t->blockHeight));
                // With 2 lines, a skip of 30 and a texture 66 high, the block is 60 and the bottom
                // edge moves out by 6/60 of the quad's height. Without this the whole texture
                // would be squeezed into the block.
                const Vec2 down =
                    (out[3] - out[0]) * (static_cast<float>(t->height - t->blockHeight) / blockPx);
                out[0] = out[0] - down;
                out[1] = out[1] - down;
                if (t->outline) {
                    // The outline texture is the block grown by outlinePx on every side.
                    const float px = static_cast<float>(t->outlinePx);
                    // Steps along the quad's own edges, so the grown outline follows rotation and
                    // scaling.
                    const Vec2 ex = (out[1] - out[0]) * (px / static_cast<float>(t->width));
                    const Vec2 ey = (out[3] - out[0]) * (px / static_cast<float>(t->height));
                    const Vec2 grown[4] = {out[0] - ex - ey, out[1] + ex - ey, out[2] + ex + ey,
                                           out[3] - ex + ey};
                    // Drawn before the fill, which then covers its inner part. It takes the text's
                    // alpha so that both fade together.
                    Quad(t->outline, grown, tuv, {0.05f, 0.05f, 0.08f, d.color.a},
                         {static_cast<float>(t->width + 2 * t->outlinePx),
                          static_cast<float>(t->height + 2 * t->outlinePx)});
                }
                Quad(t->fill, out, tuv, d.color,
                     {static_cast<float>(t->width), static_cast<float>(t->height)});
                break;
            }
        }
    }
    // The last batch has no later texture change to send it.
    Flush();
    if (submit) EvictText();
}

void SdlRenderer::DrawFrame(const FrameDraws& frame) {
    Build(frame, true);
}

void SdlRenderer::PrepareOnly(const FrameDraws& frame) {
    Build(frame, false);
}

// Ends a frame. An offscreen renderer has no window to show, but still goes through the startup
// mark and the page uploads.
void SdlRenderer::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        StartupClock::FirstFramePresented();
        // No upload follows the first frame; the remaining pages begin with the next call.
        return;
    }
    UploadOneReadyPage();
}

// Makes SDL carry out the draw commands it has queued, without presenting.
void SdlRenderer::Finish() {
    SDL_RenderFlush(renderer_);
}

// Reads back the whole output, bars included, as tightly packed RGBA bytes. Returns an empty image
// on failure. SDL does not keep a window's back buffer valid after a present, so a window must be
// captured before Present.
Image SdlRenderer::Capture() {
    Image img;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        Log::Error("cannot read the frame back: {}", SDL_GetError());
        return {};
    }
    return img;
}
