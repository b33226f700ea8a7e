#pragma once
// A button object: a sprite, an optional label and a click area the size of the sprite.
#include <functional>
#include <string>

#include "engine/core/Math.h"

class GameObject;

struct UiButtonDef {
    std::string name = "Button";
    GameObject* parent = nullptr;
    Vec3 localPosition{0, 0, 0};
    /// Atlas key; empty for a text-only button (the click area then fits the label).
    std::string sprite;
    Vec2 spriteSize{1, 1};
    int sortingOrder = 0;
    std::string label;
    float labelSize = 0.3f;
    Color labelColor = Color::White();
    bool labelBold = true;
    bool labelOutline = false;
    Vec2 labelOffset{0, 0};
    /// The label's box (see TextMesh::box). Zero: the sprite's face less its rim
    /// (kLabelInset), kept symmetric around labelOffset so an icon beside the label stays clear.
    Vec2 labelBox{0, 0};
    static constexpr Vec2 kLabelInset{0.82f, 0.62f};
    std::function<void(GameObject& tapped)> onClick;
};

namespace UiButton {
/// The button's root carries the SpriteRenderer and ClickArea; the label is its child "Label"
/// (drawn above the sprite through sortingOrder + 1).
GameObject* Create(const UiButtonDef& def);
}  // namespace UiButton
