#pragma once
// Draws one atlas sprite at its object's transform. Lower world z is nearer the camera and
// drawn later; equal z falls back to sortingOrder (higher drawn later), then creation order.
// Rotation and scale of the transform apply (a negative scale mirrors, like a flip).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

class SpriteRenderer : public Renderable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string key) : sprite_(std::move(key)) {}

    /// Atlas key; an unknown key is logged once and drawn as a magenta box. Empty: draws nothing.
    void SetSprite(const std::string& key) {
        if (key != sprite_) atlasIndex_ = kUnresolved;
        sprite_ = key;
    }
    const std::string& sprite() const { return sprite_; }

    Color color = Color::White();
    /// Mirror the sprite about its pivot.
    bool flipX = false;
    bool flipY = false;
    /// The visible part in the sprite's normalised coordinates (0..1, origin bottom-left);
    /// only the part inside the unit square is drawn. Progress bars set width < 1.
    Rect clip{0, 0, 1, 1};
    int sortingOrder = 0;
    /// Size multiplier on top of the atlas size (1 = the sprite's own size in world units).
    Vec2 size{1, 1};

    /// Local-space size of the whole sprite (atlas size × size), ignoring the transform.
    Vec2 LocalSize() const;
    /// Centre of the whole sprite in local space (relative to its pivot).
    Vec2 LocalCenter() const;
    /// World-space size of the whole sprite (atlas size × size × lossy scale), for hit boxes.
    Vec2 WorldSize() const;
    /// False when the key is not in the atlas.
    bool HasSprite() const;

    void CollectDraws(DrawList& out) const override;

private:
    static constexpr int kUnresolved = -2;
    int Resolve() const;

    std::string sprite_;
    mutable int atlasIndex_ = kUnresolved;
    mutable unsigned atlasGeneration_ = 0;
};
