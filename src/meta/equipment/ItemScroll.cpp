/*
 * Scrolls a content object inside a window by dragging. A press inside the window records the
 * pointer height and the offset, and while it is held Update derives the new offset from those
 * two. SetOffset limits it, moves the content and refreshes the icons, so contentLength must be
 * current before the call.
 */
#include "meta/equipment/ItemScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"

void ItemScroll::SetOffset(float offset) {
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. Content of 2.4 in a 3.6 window cannot scroll; content of 6.0 scrolls up to 2.4.
    offset_ = std::clamp(offset, 0.0f, std::max(0.0f, contentLength - viewSize.y));
    if (GameObject* c = content.Get()) {
        Vec3 p = c->transform().localPosition;
        p.y = offset_;
        c->transform().localPosition = p;
    }
    Refresh();
}

void ItemScroll::Refresh() {
    GameObject* c = content.Get();
    if (!c) return;
    constexpr float kSlack = 0.05f;
    bool any = false;
    for (int i = 0; i < c->transform().childCount(); ++i) {
        GameObject& icon = c->transform().GetChild(i)->gameObject();
        if (!icon.GetComponent<ClickArea>()) continue;
        const float y = icon.transform().localPosition.y + offset_;
        const float top = y + rowHeight / 2;
        const float bottom = y - rowHeight / 2;
        // With rows 1.2 high, an icon at y -0.6 has its top at 0 and shows; scrolled by 0.6 its
        // top is 0.6, and it hides.
        icon.SetActive(top <= kSlack && bottom >= -viewSize.y - kSlack);
        any = true;
    }
    if (GameObject* hint = emptyHint.Get()) hint->SetActive(!any);
    if (GameObject* up = moreAbove.Get()) up->SetActive(offset_ > kSlack);
    if (GameObject* down = moreBelow.Get()) down->SetActive(offset_ < contentLength - viewSize.y - kSlack);
}

bool ItemScroll::Inside(Vec3 world) const {
    const Vec3 p = transform().position();
    return world.x >= p.x && world.x <= p.x + viewSize.x && world.y <= p.y && world.y >= p.y - viewSize.y;
}

void ItemScroll::Update() {
    const Vec3 pointer = Input::mouseWorldPosition();
    if (Input::GetMouseButtonDown(0)) {
        dragged_ = false;
        holding_ = Inside(pointer);
        pressY_ = pointer.y;
        pressOffset_ = offset_;
    }
    if (!holding_) return;
    if (!Input::GetMouseButton(0)) {
        holding_ = false;
        return;
    }
    const float moved = pointer.y - pressY_;
    if (!dragged_ && std::abs(moved) < kDragThreshold) return;
    dragged_ = true;
    SetOffset(pressOffset_ + moved);
}
