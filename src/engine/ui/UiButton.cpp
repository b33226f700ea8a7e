/*
 * Assembles a button from a definition: click area first, then the optional sprite and label. The
 * measured box decides the click area, taken from the sprite if it could be fitted, else from the
 * label, else a unit square.
 */
#include "engine/ui/UiButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace UiButton {

GameObject* Create(const UiButtonDef& def) {
    GameObject* root = GameObject::Create(def.name, def.parent);
    root->transform().localPosition = def.localPosition;
    auto* area = root->AddComponent<ClickArea>();
    area->onClick = def.onClick;
    Vec2 box{0, 0}, centre{0, 0};
    if (!def.sprite.empty()) {
        auto* sr = root->AddComponent<SpriteRenderer>(def.sprite);
        sr->size = def.spriteSize;
        sr->sortingOrder = def.sortingOrder;
        if (area->FitToSprite()) {
            box = area->size;
            centre = area->offset;
        }
    }
    if (!def.label.empty()) {
        GameObject* label = GameObject::Create("Label", root);
        label->transform().localPosition = {def.labelOffset.x, def.labelOffset.y, 0};
        auto* text = label->AddComponent<TextMesh>(def.label);
        text->characterSize = def.labelSize;
        text->color = def.labelColor;
        text->bold = def.labelBold;
        text->outline = def.labelOutline;
        text->sortingOrder = def.sortingOrder + 1;
        text->box = def.labelBox;
        if ((text->box.x <= 0 || text->box.y <= 0) && box.x > 0 && box.y > 0) {
            // An off-centre label loses twice its offset so the box stays symmetric around it:
            // width 2 gives 1.64, and an offset of 0.2 leaves 1.24. The 0.1 floor keeps the box
            // positive, since zero means unset.
            const Vec2 off = def.labelOffset - centre;
            text->box = {std::max(0.1f, box.x * UiButtonDef::kLabelInset.x - 2 * std::abs(off.x)),
                         std::max(0.1f, box.y * UiButtonDef::kLabelInset.y - 2 * std::abs(off.y))};
        }
        // Without a usable sprite the label's own extent becomes the click area, so it is measured
        // after the text's style is set.
        if (box.x <= 0 || box.y <= 0) {
            box = text->LocalSize();
            centre = def.labelOffset;
        }
    }
    // Reached when neither sprite nor label gave a positive size.
    if (box.x <= 0 || box.y <= 0) box = {1, 1};
    area->size = box;
    area->offset = centre;
    return root;
}

}  // namespace UiButton
