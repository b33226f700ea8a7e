#pragma once
// Small builders shared by the battle's prefabs: a named child, a sprite, a text, a button.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

class GameObject;
class SpriteRenderer;

namespace PrefabKit {

GameObject* Child(GameObject* parent, const std::string& name, Vec3 localPosition = {});

struct SpriteDef {
    std::string name = "Sprite";
    std::string key{};
    Vec3 localPosition{};
    Vec2 size{1, 1};
    int sortingOrder = 0;
    Color color = Color::White();
};
SpriteRenderer* Sprite(GameObject* parent, const SpriteDef& def);

struct TextDef {
    std::string name = "Text";
    std::string text{};
    Vec3 localPosition{};
    float size = 0.3f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;
    bool outline = true;
    int sortingOrder = 5;
    /// The box the text wraps and shrinks in (TextMesh::box); zero for a free label.
    Vec2 box{0, 0};
};
TextMesh* Text(GameObject* parent, const TextDef& def);

/// Ink, the colour of text on parchment.
inline constexpr Color kInk = Color::FromRGBA8(0x2a, 0x1a, 0x12);
inline constexpr Color kGold = Color::FromRGBA8(0xff, 0xe3, 0x8a);

/// A label on parchment: ink (or `color`), no outline, anchored at its left by default.
TextMesh* InkLabel(GameObject* parent, const std::string& name, Vec3 at, float size,
                   TextAnchor anchor = TextAnchor::MiddleLeft, Color color = kInk);

/// A sprite button with an optional label; `onClick` runs on tap.
GameObject* Button(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 localPosition,
                   const std::string& label, std::function<void()> onClick, int sortingOrder = 10);

/// A full-screen box that takes taps (behind a panel's buttons) so nothing behind reacts.
GameObject* Shield(GameObject* parent, Vec2 size = {14, 8});

}  // namespace PrefabKit
