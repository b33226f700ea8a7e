/*
 * Collects what every live renderable wants drawn, sorts it far to near and hands the frame to the
 * window's renderer. Renderables register themselves on attachment in a shared list kept in object
 * order; each Render walks that list, fills the draw list, sorts it and records the camera's view.
 * The finished frame is kept, so a screenshot can be drawn offscreen later from the same data, on
 * request or at quit. Headless runs do all of this except the window drawing.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/AppEvents.h"
#include "engine/core/EngineAccess.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SdlRenderer.h"
#include "engine/time/StartupClock.h"
#include "engine/time/Time.h"

namespace {
constexpr int kMinWindowWidth = 320, kMinWindowHeight = 180;

// Registered renderables are pruned of dead entries at least this often (by count), so a run
// that never renders does not keep growing the list.
size_t gPruneAt = 1024;
// Numbers attachments so that renderables of one object keep the order in which they were
// attached.
uint32_t gNextAttach = 0;

void PruneRegistered() {
    std::erase_if(Renderable::Registered(), [](const Renderable::Entry& e) { return !e.ref; });
}

// Far to near: overlays last, then z descending, then sortingOrder, then collection order.
// Packed into one integer (the collection order breaks every tie) when the sorting orders fit.
uint32_t ZDescending(float z) {
    // Without this, -0 and +0 would get different keys and the sorting order would not decide
    // between them.
    const float depth = z + 0.0f;  // -0 sorts as +0
    uint32_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    // Float bits compare like integers once negatives are inverted and positives get the top bit.
    // Inverting the result puts the largest z first: z 1 gives 0x407FFFFF, below the 0x7FFFFFFF of
    // z 0.
    const uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return ~ascending;
}
// Sorting orders from -2^30 up to 2^30 - 1 become 0 to 2^31 - 1 with this added, which fits in 31
// bits.
constexpr int kSortingOrderBias = 1 << 30;
bool PackableOrder(int sortingOrder) { return sortingOrder >= -kSortingOrderBias && sortingOrder < kSortingOrderBias; }
}  // namespace

std::vector<Renderable::Entry>& Renderable::Registered() {
    static std::vector<Entry> entries;
    return entries;
}

void Renderable::OnAttached() {
    auto& v = Registered();
    if (v.size() >= gPruneAt) {
        PruneRegistered();
        // The next pruning waits until the list has doubled: with 3000 live entries it comes at
        // 6000. This keeps the average cost of an attachment low.
        gPruneAt = std::max<size_t>(1024, v.size() * 2);
    }
    // Entries are sorted by object serial, then attachment number. A renderable added later to an
    // older object is inserted next to its siblings, which Prepare relies on.
    const Entry e{EngineAccess::Serial(gameObject()), gNextAttach++, Ref<Renderable>(this)};
    auto before = [](const Entry& a, const Entry& b) {
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    };
    // A new object's renderers (the usual case) go to the end.
    if (v.empty() || before(v.back(), e))
        v.push_back(e);
    else
        v.insert(std::upper_bound(v.begin(), v.end(), e, before), e);
}

RenderSystem::RenderSystem(bool headless, int width, int height)
    : headless_(headless), width_(std::max(1, width)), height_(std::max(1, height)) {
    // The callback holds this object's address, so the destructor has to unsubscribe it.
    quitSubscription_ = AppEvents::Subscribe(AppEvent::Quit, [this] { OnQuit(); });
}

RenderSystem::~RenderSystem() {
    AppEvents::Unsubscribe(quitSubscription_);
    if (sdlListener_) SdlEvents::RemoveListener(sdlListener_);
    // Order matters: renderers go before the window they draw to, and the window before the video
    // subsystem.
    offscreen_.reset();
    windowRenderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RenderSystem::Init() {
    if (headless_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("cannot start the display: {}", SDL_GetError());
        return false;
    }
    // Set before the steps that can still fail, so that the destructor shuts video down after a
    // partial start too.
    videoStarted_ = true;
    // The mouse is touch 0 already; do not let SDL report it a second time as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_ = SDL_CreateWindow("Oakwarden", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("cannot open the window: {}", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    StartupClock::Mark("video");
    windowRenderer_ = SdlRenderer::ForWindow(window_);
    if (!windowRenderer_) return false;
    StartupClock::Mark("renderer");
    sdlListener_ = SdlEvents::AddListener([this](const SDL_Event& e) {
        // Key repeats are ignored, or holding F11 would keep switching back and forth.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
    });
    return true;
}

void RenderSystem::ToggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Builds the frame in three steps: collect, sort, record the view. Dead entries are only noted
// during the walk and removed after it, since erasing would disturb the loop.
void RenderSystem::Prepare() {
    list_.Clear();
    bool prune = false;
    const GameObject* source = nullptr;
    for (const Renderable::Entry& e : Renderable::Registered()) {
        const Renderable* r = e.ref.Get();
        if (!r) {
            prune = true;
            continue;
        }
        const GameObject& g = r->gameObject();
        if (!g.activeInHierarchy() || g.isDestroying() || !r->enabled() || EngineAccess::IsDestroying(*r)) continue;
        // An object's renderables are adjacent in the list, so the source and its overlay test are
        // worked out once per object.
        if (&g != source) {
            list_.SetSource(&g, ScreenOverlay::Covers(g));
            source = &g;
        }
        r->CollectDraws(list_);
    }
    if (prune) PruneRegistered();

    // Swapping moves no items and lets the two vectors' storage be reused in turn. The old frame's
    // items now sit in the draw list until the next Clear.
    std::swap(frame_.items, list_.items());
    const auto& items = frame_.items;
    frame_.order.resize(items.size());
    bool packable = true;
    // One sorting order out of range sends the whole frame to the slower comparison below, because
    // the two kinds of key cannot be mixed.
    for (const DrawItem& d : items) packable = packable && PackableOrder(d.sortingOrder);
    if (packable) {
        keys_.resize(items.size());
        for (uint32_t i = 0; i < items.size(); ++i) {
            const DrawItem& d = items[i];
            const uint64_t order = static_cast<uint32_t>(d.sortingOrder + kSortingOrderBias);
            // Overlay takes bit 63, depth bits 31 to 62 and the biased sorting order bits 0 to 30,
            // so one integer comparison ranks them in that priority. The sequence number in the
            // pair settles ties, which makes the unstable sort give a repeatable result.
            keys_[i] = {(uint64_t{d.overlay} << 63) | (uint64_t{ZDescending(d.z)} << 31) | order, d.order};
        }
        std::sort(keys_.begin(), keys_.end());
        // Items are collected in order, so `order` is the item's index.
        for (size_t i = 0; i < keys_.size(); ++i) frame_.order[i] = keys_[i].second;
    } else {
        // Same ranking as the packed keys, done field by field on indices so the items themselves
        // stay in place.
        for (uint32_t i = 0; i < frame_.order.size(); ++i) frame_.order[i] = i;
        std::sort(frame_.order.begin(), frame_.order.end(), [&items](uint32_t a, uint32_t b) {
            const DrawItem& x = items[a];
            const DrawItem& y = items[b];
            if (x.overlay != y.overlay) return y.overlay;  // overlays over everything
            if (x.z != y.z) return x.z > y.z;              // far (higher z) first
            if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
            return x.order < y.order;
        });
    }
    if (const Camera* cam = Camera::main()) {
        frame_.view.center = cam->gameObject().transform().position().xy();
        frame_.view.pixelsPerUnit = cam->PixelsPerUnit();
        frame_.view.background = cam->backgroundColor;
    } else {
        frame_.view = FrameView{};
    }
    frame_.frame = Time::frameCount;
}

void RenderSystem::Render() {
    Prepare();
    if (windowRenderer_) {
        windowRenderer_->DrawFrame(frame_);
        windowRenderer_->Present();
    }
}

Image RenderSystem::Capture() {
    // Created at the first capture and kept for later ones. It has the configured size, whatever
    // the window has been resized to.
    if (!offscreen_) offscreen_ = SdlRenderer::Offscreen(width_, height_);
    if (!offscreen_) return {};
    offscreen_->DrawFrame(frame_);
    return offscreen_->Capture();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    Image img = Capture();
    if (img.empty()) {
        Log::Error("screenshot {} not written: nothing could be rendered", path);
        return false;
    }
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it. Rows are packed at 4 bytes a pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("screenshot {} not written: {}", path, SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot {} not written: {}", path, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void RenderSystem::OnQuit() {
    if (screenshotPath_.empty()) return;
    screenshotOk_ = SaveScreenshot(screenshotPath_);
    if (screenshotOk_) Log::Info("screenshot written to {}", screenshotPath_);
    // Cleared so that a second quit event does not write the file again.
    screenshotPath_.clear();
}
