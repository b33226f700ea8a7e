#pragma once
// Text in world space (UTF-8, '\n' breaks lines), DejaVu Sans by default (the "fontFile"
// setting picks another file). The anchor is the point of the text block that sits at the
// transform's position; lines are aligned left, centred or right by the anchor's column.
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

    /// Size of the text block in local units (before the transform's scale).
    Vec2 LocalSize() const;

    void CollectDraws(DrawList& out) const override;

private:
    void Measure() const;
    // Measuring is cached until the text or the face changes.
    mutable std::string measuredText_;
    mutable bool measuredBold_ = false;
    mutable bool measured_ = false;
    mutable float widthInLines_ = 0;
    mutable int lines_ = 0;
};
