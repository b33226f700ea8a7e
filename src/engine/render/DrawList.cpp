/*
 * Turns sprites, missing-sprite boxes and text blocks into world-space quads appended to one list.
 * Each kind works out a local rectangle around its pivot, gets a new item stamped with the current
 * source object, and has its four corners transformed by the world matrix. SetSource therefore has
 * to come before the adds it should apply to. Input that would show nothing adds no item.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace {
// Side of the box that stands in for a missing sprite, in world units.
constexpr float kMissingSize = 0.5f;

// The matrix is stored by columns, with the translation in elements 12 and 13. The point's local z
// is taken as 0.
Vec2 Apply(const Matrix4x4& m, float x, float y) {
    return {m.m[0] * x + m.m[4] * y + m.m[12], m.m[1] * x + m.m[5] * y + m.m[13]};
}

// Corners go round from (x0, y0) in the same order as the uv entries, so each position keeps its
// own texture coordinate.
void Place(DrawItem& d, const Matrix4x4& m, float x0, float y0, float x1, float y1) {
    d.pos[0] = Apply(m, x0, y0);
    d.pos[1] = Apply(m, x1, y0);
    d.pos[2] = Apply(m, x1, y1);
    d.pos[3] = Apply(m, x0, y1);
}
}  // namespace

void DrawList::SetSource(const GameObject* object, bool overlay) {
    source_ = object;
    sourceOverlay_ = overlay;
}

void DrawList::Clear() {
    items_.clear();
}

// The returned reference is good only until the next push, which may move the vector's storage.
// The item's sequence number equals its index, which the frame sort relies on.
DrawItem& DrawList::Push(DrawKind kind, const Matrix4x4& world, int sortingOrder) {
    DrawItem& d = items_.emplace_back();
    d.kind = kind;
    d.z = world.m[14];
    d.sortingOrder = sortingOrder;
    d.order = static_cast<uint32_t>(items_.size() - 1);
    d.object = source_;
    d.overlay = sourceOverlay_;
    return d;
}

void DrawList::AddSprite(int atlasIndex, const Matrix4x4& world, const SpriteStyle& style) {
    const SpriteAtlas& atlas = SpriteAtlas::Main();
    if (atlasIndex < 0 || atlasIndex >= atlas.Count()) return;
    const SpriteInfo& s = atlas.At(atlasIndex);
    // Trims the clip to the unit square. A clip with x 0.5 and width 0.8 gives u from 0.5 to 1,
    // the right half of the sprite.
    const float u0 = std::max(0.0f, style.clip.x), u1 = std::min(1.0f, style.clip.x + style.clip.width);
    const float v0 = std::max(0.0f, style.clip.y), v1 = std::min(1.0f, style.clip.y + style.clip.height);
    if (!(u1 > u0) || !(v1 > v0)) return;  // clipped away entirely
    const float w = s.width * style.size.x, h = s.height * style.size.y;
    const float fx = style.flipX ? -1.0f : 1.0f, fy = style.flipY ? -1.0f : 1.0f;
    DrawItem& d = Push(DrawKind::Sprite, world, style.sortingOrder);
    d.sprite = atlasIndex;
    d.color = style.color;
    d.clip = style.clip;
    // Flips mirror the sprite about its pivot, as a negative scale would.
    Place(d, world, fx * (u0 - s.pivotX) * w, fy * (v0 - s.pivotY) * h, fx * (u1 - s.pivotX) * w,
          fy * (v1 - s.pivotY) * h);
    // Flips leave these alone: the corners have already been mirrored, and the image follows them.
    d.uv[0] = {u0, v0};
    d.uv[1] = {u1, v0};
    d.uv[2] = {u1, v1};
    d.uv[3] = {u0, v1};
}

// The box is centred on the transform's origin and takes only size and sorting order from the
// style; its colour is fixed.
void DrawList::AddMissing(const std::string& key, const Matrix4x4& world, const SpriteStyle& style) {
    DrawItem& d = Push(DrawKind::Missing, world, style.sortingOrder);
    d.text = key;
    d.color = Color{1, 0, 1, 1};
    const float hw = kMissingSize * 0.5f * style.size.x, hh = kMissingSize * 0.5f * style.size.y;
    Place(d, world, -hw, -hh, hw, hh);
}

void DrawList::AddSpriteByKey(const std::string& key, const Matrix4x4& world, const SpriteStyle& style) {
    if (key.empty()) return;  // no sprite set: nothing to draw
    const int index = SpriteAtlas::Main().IndexOf(key);
    if (index >= 0) {
        AddSprite(index, world, style);
        return;
    }
    Log::Once(LogLevel::Warning, "sprite:" + key, "sprite \"" + key + "\" is not in the atlas");
    AddMissing(key, world, style);
}

void DrawList::AddText(const std::string& text, float widthInLines, int lines, const Matrix4x4& world,
                       const TextStyle& style) {
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (text.empty() || lines <= 0 || !(widthInLines > 0) || !(style.characterSize > 0)) return;
    const float w = widthInLines * style.characterSize, h = static_cast<float>(lines) * style.characterSize;
    DrawItem& d = Push(DrawKind::Text, world, style.sortingOrder);
    d.text = text;
    d.color = style.color;
    d.bold = style.bold;
    d.outline = style.outline;
    d.align = style.align;
    d.lines = lines;
    // Shifts the block so that its pivot lands on the origin: a block 2 wide with pivotX 0.5 runs
    // from -1 to 1.
    const float x0 = -style.pivotX * w, y0 = -style.pivotY * h;
    Place(d, world, x0, y0, x0 + w, y0 + h);
    d.uv[0] = {0, 0};
    d.uv[1] = {1, 0};
    d.uv[2] = {1, 1};
    d.uv[3] = {0, 1};
}
