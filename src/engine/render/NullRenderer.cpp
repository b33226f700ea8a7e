/*
 * Answers questions about the last frame by reading the sorted draw list that the render system
 * keeps. Each query walks the frame's order array and copies matching items into self-contained
 * records, so results stay valid after the next frame replaces the list. Nothing is cached here,
 * and without a render system the queries give an empty result, false or 0.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"

namespace {
// Flattens a draw item into plain values, turning the atlas index back into its key. An index
// outside the atlas leaves the key empty.
DrawRecord ToRecord(const DrawItem& d) {
    DrawRecord r;
    r.kind = d.kind;
    if (d.kind == DrawKind::Sprite) {
        const SpriteAtlas& atlas = SpriteAtlas::Main();
        if (d.sprite >= 0 && d.sprite < atlas.Count()) r.key = atlas.At(d.sprite).key;
    } else {
        r.key = d.text;
    }
    // The reference gives null once the object is gone, so the name is read only while it exists.
    if (const GameObject* g = d.object.Get()) r.object = g->name;
    // The corners may be rotated or mirrored, so the box is the minimum and maximum over all four
    // of them.
    float x0 = d.pos[0].x, x1 = x0, y0 = d.pos[0].y, y1 = y0;
    for (const Vec2& p : d.pos) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    r.rect = {x0, y0, x1 - x0, y1 - y0};
    r.color = d.color;
    r.clip = d.clip;
    r.z = d.z;
    r.sortingOrder = d.sortingOrder;
    return r;
}

const RenderSystem* System() {
    return Engine::GetSystem<RenderSystem>();
}

// Rebuilt from the view stored with the frame, so it holds even if the camera has moved since. At
// 100 pixels per unit and centre (0, 0) it is 12.8 by 7.2, starting at (-6.4, -3.6).
Rect ViewOf(const FrameDraws& f) {
    const float halfW = Camera::kScreenWidth * 0.5f / f.view.pixelsPerUnit;
    const float halfH = Camera::kScreenHeight * 0.5f / f.view.pixelsPerUnit;
    return {f.view.center.x - halfW, f.view.center.y - halfH, 2 * halfW, 2 * halfH};
}

// Inclusive comparisons: rectangles that merely share an edge count as overlapping.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// A missing sprite matches by the key that was asked for, a text by its whole string.
bool Matches(const DrawItem& d, const std::string& key) {
    if (d.kind == DrawKind::Sprite) {
        const SpriteAtlas& atlas = SpriteAtlas::Main();
        return d.sprite >= 0 && d.sprite < atlas.Count() && atlas.At(d.sprite).key == key;
    }
    return d.text == key;
}
}  // namespace

namespace NullRenderer {

std::vector<DrawRecord> Last() {
    std::vector<DrawRecord> out;
    const RenderSystem* s = System();
    if (!s) return out;
    const FrameDraws& f = s->LastFrame();
    out.reserve(f.order.size());
    for (uint32_t i : f.order) out.push_back(ToRecord(f.items[i]));
    return out;
}

std::vector<DrawRecord> FindDraws(const std::string& key) {
    std::vector<DrawRecord> out;
    const RenderSystem* s = System();
    if (!s) return out;
    const FrameDraws& f = s->LastFrame();
    for (uint32_t i : f.order)
        if (Matches(f.items[i], key)) out.push_back(ToRecord(f.items[i]));
    return out;
}

bool IsShown(const std::string& key) {
    const RenderSystem* s = System();
    if (!s) return false;
    const FrameDraws& f = s->LastFrame();
    const Rect view = ViewOf(f);
    for (uint32_t i : f.order) {
        const DrawItem& d = f.items[i];
        // The cheap tests come first; the bounding box is built only for a visible draw that
        // matches.
        if (d.kind == DrawKind::Missing || d.color.a <= 0 || !Matches(d, key)) continue;
        if (Overlaps(ToRecord(d).rect, view)) return true;
    }
    return false;
}

uint64_t LastFrameNumber() {
    const RenderSystem* s = System();
    return s ? s->LastFrame().frame : 0;
}

}  // namespace NullRenderer
