/*
 * Turns a sprite key into an atlas index and hands it to the draw list with the object's world
 * matrix and style. Resolve caches that index, misses included, until the key or the atlas
 * generation changes. The size queries go through it too and return zero for an unknown key.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"

int SpriteRenderer::Resolve() const {
    const unsigned gen = SpriteAtlas::Generation();
    if (atlasIndex_ == kUnresolved || atlasGeneration_ != gen) {
        atlasIndex_ = sprite_.empty() ? -1 : SpriteAtlas::Main().IndexOf(sprite_);
        atlasGeneration_ = SpriteAtlas::Generation();  // Main() may have loaded the atlas just now
    }
    return atlasIndex_;
}

bool SpriteRenderer::HasSprite() const {
    return Resolve() >= 0;
}

Vec2 SpriteRenderer::LocalSize() const {
    const int i = Resolve();
    if (i < 0) return {0, 0};
    const SpriteInfo& s = SpriteAtlas::Main().At(i);
    return {s.width * size.x, s.height * size.y};
}

Vec2 SpriteRenderer::LocalCenter() const {
    const int i = Resolve();
    if (i < 0) return {0, 0};
    const SpriteInfo& s = SpriteAtlas::Main().At(i);
    // The pivot is the local origin: pivotX 0 and a width of 2 put the centre at x = 1, and flipX
    // mirrors it to -1.
    const float cx = (0.5f - s.pivotX) * s.width * size.x, cy = (0.5f - s.pivotY) * s.height * size.y;
    return {flipX ? -cx : cx, flipY ? -cy : cy};
}

Vec2 SpriteRenderer::WorldSize() const {
    const Vec2 local = LocalSize();
    const Vec3 s = gameObject().transform().lossyScale();
    return {local.x * std::fabs(s.x), local.y * std::fabs(s.y)};
}

void SpriteRenderer::CollectDraws(DrawList& out) const {
    // An empty key also resolves to -1, so without this return it would be drawn as a missing
    // sprite.
    if (sprite_.empty()) return;
    const Matrix4x4 world = gameObject().transform().localToWorldMatrix();
    SpriteStyle style{color, flipX, flipY, clip, size, sortingOrder};
    const int index = Resolve();
    if (index >= 0) {
        out.AddSprite(index, world, style);
        return;
    }
    Log::Once(LogLevel::Warning, "sprite:" + sprite_, "sprite \"" + sprite_ + "\" is not in the atlas");
    out.AddMissing(sprite_, world, style);
}
