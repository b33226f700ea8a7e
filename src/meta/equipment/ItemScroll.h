#pragma once
// The scrollable grid of the bag and the sacrifice picker: a window `viewSize` wide and high
// whose top-left corner is this object's origin, over a content object that a vertical drag
// moves. Icons outside the window are hidden so they neither show nor take taps.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;

class ItemScroll : public Behaviour {
public:
    /// The content (the grid's icons are its children).
    Ref<GameObject> content;
    Vec2 viewSize{4.8f, 3.6f};
    /// Height of the content (EquipmentRules::GridLength).
    float contentLength = 0;
    /// Height of one row; an icon is shown while its whole row is inside the window.
    float rowHeight = 1.2f;
    /// Shown while the content holds no icon (optional).
    Ref<GameObject> emptyHint;
    /// Shown while rows are hidden above or below the window (optional).
    Ref<GameObject> moreAbove;
    Ref<GameObject> moreBelow;

    /// How far the content is scrolled up, 0 at the top.
    float offset() const { return offset_; }
    void SetOffset(float offset);
    /// True from the moment the held pointer has moved the content until the next press: the
    /// release that ends a drag is then not a tap on an icon.
    bool dragged() const { return dragged_; }
    /// Shows the icons (the content's children that take taps) inside the window and hides the
    /// rest; also after adding icons.
    void Refresh();

    static constexpr float kDragThreshold = 0.12f;

protected:
    void Update() override;

private:
    bool Inside(Vec3 world) const;

    float offset_ = 0;
    bool holding_ = false;
    bool dragged_ = false;
    float pressY_ = 0;
    float pressOffset_ = 0;
};
