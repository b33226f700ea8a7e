#pragma once
// Engine-internal: what a backend is handed each frame.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

/// The camera's view for one frame.
struct FrameView {
    Vec2 center{0, 0};
    /// Canvas pixels per world unit.
    float pixelsPerUnit = 100;
    Color background = Color::FromRGBA8(20, 24, 32);
};

/// The sorted frame: `order` lists indices into `items`, far to near.
struct FrameDraws {
    std::vector<DrawItem> items;
    std::vector<uint32_t> order;
    FrameView view;
    uint64_t frame = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void DrawFrame(const FrameDraws& frame) = 0;
};
