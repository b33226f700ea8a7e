#pragma once
// What one frame draws: a flat list of quads (atlas sprites, missing-sprite boxes, text blocks)
// in world space, collected from every Renderable and then sorted far to near.
// Backends (the SDL renderer, the null renderer) read it; custom drawers (skeletons) add to it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;

enum class DrawKind : uint8_t { Sprite, Missing, Text };

/// Horizontal alignment of the lines of a text block.
enum class TextAlign : uint8_t { Left, Center, Right };

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    /// Sprite: atlas index. Missing and Text: -1.
    int sprite = -1;
    /// Text: the UTF-8 string. Missing: the sprite key that was asked for.
    std::string text;
    /// World corners of the visible part: bottom-left, bottom-right, top-right, top-left
    /// (of the sprite's own axes, before flips and rotation).
    Vec2 pos[4];
    /// Sprite-normalised coordinates (0..1, origin bottom-left) of each corner.
    Vec2 uv[4];
    Color color;
    Rect clip{0, 0, 1, 1};
    float z = 0;
    int sortingOrder = 0;
    /// Drawn by a ScreenOverlay: after everything else, whatever its z.
    bool overlay = false;
    /// Collection sequence; equal z and sortingOrder keep this order.
    uint32_t order = 0;
    // Text only.
    bool bold = false;
    bool outline = false;
    TextAlign align = TextAlign::Center;
    int lines = 1;
    /// The object that drew it (for the null renderer's record).
    Ref<GameObject> object;
};

struct SpriteStyle {
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Rect clip{0, 0, 1, 1};
    Vec2 size{1, 1};
    int sortingOrder = 0;
};

struct TextStyle {
    float characterSize = 0.3f;
    /// 0..1: where the transform's origin sits on the block (0,0 lower-left; 0.5,0.5 centre).
    float pivotX = 0.5f, pivotY = 0.5f;
    TextAlign align = TextAlign::Center;
    Color color = Color::White();
    bool bold = false;
    bool outline = false;
    int sortingOrder = 0;
};

class DrawList {
public:
    /// An atlas sprite (by index, see SpriteAtlas::IndexOf) placed by `world` at its pivot.
    /// The clip rectangle keeps only the part inside both it and the unit square.
    void AddSprite(int atlasIndex, const Matrix4x4& world, const SpriteStyle& style);
    /// The magenta box drawn for a key the atlas lacks (one world unit square × size).
    void AddMissing(const std::string& key, const Matrix4x4& world, const SpriteStyle& style);
    /// Looks the key up in the main atlas and adds the sprite or the missing box (logged once).
    void AddSpriteByKey(const std::string& key, const Matrix4x4& world, const SpriteStyle& style);
    /// A text block. `widthInLines` is the widest line's width divided by the line height,
    /// `lines` the number of lines (see TextLayout::Measure).
    void AddText(const std::string& text, float widthInLines, int lines, const Matrix4x4& world,
                 const TextStyle& style);

    /// The renderer sets the object whose components are being collected.
    void SetSource(const GameObject* object, bool overlay = false);
    void Clear();
    std::vector<DrawItem>& items() { return items_; }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    DrawItem& Push(DrawKind kind, const Matrix4x4& world, int sortingOrder);
    std::vector<DrawItem> items_;
    Ref<GameObject> source_;
    bool sourceOverlay_ = false;
};
