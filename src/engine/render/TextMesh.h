#pragma once
// Text in world space (UTF-8, '\n' breaks lines), DejaVu Sans by default.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Behaviour {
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
};
