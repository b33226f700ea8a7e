#pragma once
// What the last rendered frame drew, in draw order (far to near), whichever backend ran.
// Headless runs draw nothing else; tests ask here whether a sprite or a text is shown, and where.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct DrawRecord {
    DrawKind kind = DrawKind::Sprite;
    /// Sprite key (also for a missing sprite) or the text.
    std::string key;
    /// Name of the object that drew it (empty if it is gone by now).
    std::string object;
    /// World-space bounding box of the visible part.
    Rect rect;
    Color color;
    Rect clip{0, 0, 1, 1};
    float z = 0;
    int sortingOrder = 0;
};

namespace NullRenderer {
/// Every draw of the last frame, far to near. Empty before the first frame.
std::vector<DrawRecord> Last();
/// Draws of that sprite key or text in the last frame.
std::vector<DrawRecord> FindDraws(const std::string& keyOrText);
/// Drawn in the last frame with some opacity and overlapping the camera's view
/// (a key missing from the atlas does not count).
bool IsShown(const std::string& keyOrText);
/// Engine frame number of the last rendered frame (0: none yet).
uint64_t LastFrameNumber();
}  // namespace NullRenderer
