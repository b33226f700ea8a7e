/*
 * Sizes a block of text and hands it to the draw list. Measure fits the text to the box and caches
 * the result with the inputs it was made from; the size queries and CollectDraws call it before
 * they read the fitted fields. Place turns the anchor into a pivot and a line alignment.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

namespace {
// px and py give the anchor as fractions of the block, from the lower left with y up: UpperRight
// is (1, 1).
struct AnchorPlace {
    float px, py;
    TextAlign align;
};

AnchorPlace Place(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
            return {0, 1, TextAlign::Left};
        case TextAnchor::UpperCenter:
            return {0.5f, 1, TextAlign::Center};
        case TextAnchor::UpperRight:
            return {1, 1, TextAlign::Right};
        case TextAnchor::MiddleLeft:
            return {0, 0.5f, TextAlign::Left};
        case TextAnchor::MiddleCenter:
            return {0.5f, 0.5f, TextAlign::Center};
        case TextAnchor::MiddleRight:
            return {1, 0.5f, TextAlign::Right};
        case TextAnchor::LowerLeft:
            return {0, 0, TextAlign::Left};
        case TextAnchor::LowerCenter:
            return {0.5f, 0, TextAlign::Center};
        case TextAnchor::LowerRight:
            return {1, 0, TextAlign::Right};
    }
    return {0.5f, 0.5f, TextAlign::Center};
}
}  // namespace

// Compares the inputs with the copies taken at the last fit. A new input must join both this test
// and the copies at the end, or a stale result stays in use.
void TextMesh::Measure() const {
    if (measured_ && measuredBold_ == bold && measuredText_ == text && measuredSize_ == characterSize &&
        measuredMin_ == minCharacterSize && measuredBox_.x == box.x && measuredBox_.y == box.y)
        return;
    const float floor = minCharacterSize > 0 ? minCharacterSize : characterSize * kShrinkFloor;
    TextLayout::Fitted f;
    // One positive side is enough to call Fit, which treats a side of 0 as no limit.
    if (box.x > 0 || box.y > 0) {
        f = TextLayout::Fit(text, bold, characterSize, box.x, box.y, floor);
    } else {
        f.text = text;
        f.characterSize = characterSize;
        f.size = TextLayout::Measure(text, bold);
    }
    fittedText_ = std::move(f.text);
    fittedSize_ = f.characterSize;
    widthInLines_ = f.size.widthInLines;
    lines_ = f.size.lines;
    measuredText_ = text;
    measuredBold_ = bold;
    measuredSize_ = characterSize;
    measuredMin_ = minCharacterSize;
    measuredBox_ = box;
    measured_ = true;
}

Vec2 TextMesh::LocalSize() const {
    Measure();
    return {widthInLines_ * fittedSize_, static_cast<float>(lines_) * fittedSize_};
}

const std::string& TextMesh::FittedText() const {
    Measure();
    return fittedText_;
}

float TextMesh::FittedCharacterSize() const {
    Measure();
    return fittedSize_;
}

Rect TextMesh::WorldRect() const {
    const Vec2 size = LocalSize();
    const Vec3 scale = gameObject().transform().lossyScale();
    const Vec3 at = gameObject().transform().position();
    const AnchorPlace p = Place(anchor);
    const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    // The anchor stays on the object's position: with px = 0.5, a block 2 wide at x = 3 starts at
    // x = 2. Only position and scale enter, so the rect stays upright.
    return {at.x - p.px * w, at.y - p.py * h, w, h};
}

void TextMesh::CollectDraws(DrawList& out) const {
    if (text.empty()) return;
    Measure();
    const AnchorPlace p = Place(anchor);
    TextStyle style;
    // The fitted size, not characterSize, so the drawn block matches LocalSize.
    style.characterSize = fittedSize_;
    style.pivotX = p.px;
    style.pivotY = p.py;
    style.align = p.align;
    style.color = color;
    style.bold = bold;
    style.outline = outline;
    style.sortingOrder = sortingOrder;
    out.AddText(fittedText_, widthInLines_, lines_, gameObject().transform().localToWorldMatrix(), style);
}
