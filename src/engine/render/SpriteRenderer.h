#pragma once
// Draws one atlas sprite at its object's transform. Lower world z is nearer the camera and
// drawn later; equal z falls back to sortingOrder (higher drawn later), then creation order.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SpriteRenderer : public Behaviour {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string key) : sprite_(std::move(key)) {}

    /// Atlas key; an unknown key is logged once and drawn as a magenta box.
    void SetSprite(const std::string& key) { sprite_ = key; }
    const std::string& sprite() const { return sprite_; }

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// The visible part in the sprite's normalised coordinates (0..1, origin bottom-left);
    /// only the part inside the unit square is drawn. Progress bars set width < 1.
    Rect clip{0, 0, 1, 1};
    int sortingOrder = 0;
    /// Size multiplier on top of the atlas size (1 = the sprite's own size in world units).
    Vec2 size{1, 1};

    /// World-space size of the whole sprite (atlas size × size × lossy scale), for hit boxes.
    Vec2 WorldSize() const;

private:
    std::string sprite_;
};
