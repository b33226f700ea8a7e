#pragma once
// Text in world space (UTF-8, '\n' breaks lines), DejaVu Sans by default (the "fontFile"
// setting picks another file). The anchor is the point of the text block that sits at the
// transform's position; lines are aligned left, centred or right by the anchor's column.
//
// Text that sits in a frame, a button or a panel gets a `box` (its free inside, in local units):
// it wraps within the box's width and, when the wrapped text is still too tall, shrinks down to
// `minCharacterSize` (by default kShrinkFloor of `characterSize`). Every new panel gives its
// texts a box; only free-floating labels (damage numbers, titles over art) go without.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextMesh : public Renderable {
public:
    TextMesh() = default;
    explicit TextMesh(std::string t) : text(std::move(t)) {}

    std::string text;
    /// Height of one line in world units.
    float characterSize = 0.3f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color = Color::White();
    bool bold = false;
    int sortingOrder = 0;
    /// Draws a dark outline behind the glyphs (readable over busy art).
    bool outline = false;
    /// The box the block must fit in (local units); a side of 0 does not constrain.
    Vec2 box{0, 0};
    /// The smallest character size shrinking may reach; 0: kShrinkFloor × characterSize.
    float minCharacterSize = 0;
    static constexpr float kShrinkFloor = 0.6f;

    /// Size of the text block in local units (before the transform's scale), after fitting.
    Vec2 LocalSize() const;
    /// The lines and character size the text is drawn with (its box applied).
    const std::string& FittedText() const;
    float FittedCharacterSize() const;
    /// The text block's world rectangle (position, anchor and scale applied; no rotation).
    Rect WorldRect() const;

    void CollectDraws(DrawList& out) const override;

private:
    void Measure() const;
    // Measuring is cached until the text, the face, the size or the box changes.
    mutable std::string measuredText_;
    mutable bool measuredBold_ = false;
    mutable bool measured_ = false;
    mutable float measuredSize_ = 0, measuredMin_ = 0;
    mutable Vec2 measuredBox_{0, 0};
    mutable std::string fittedText_;
    mutable float fittedSize_ = 0;
    mutable float widthInLines_ = 0;
    mutable int lines_ = 0;
};
