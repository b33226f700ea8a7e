/*
 * Builds a bar from two sprites of equal size, the fill one sorting step above the background.
 * Later changes only move the fill's clip, never its size.
 */
#include "engine/ui/UiBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

UiBar* UiBar::Create(const UiBarDef& def) {
    GameObject* root = GameObject::Create(def.name, def.parent);
    root->transform().localPosition = def.localPosition;
    if (!def.background.empty()) {
        auto* bg = root->AddComponent<SpriteRenderer>(def.background);
        bg->size = def.size;
        bg->sortingOrder = def.sortingOrder;
    }
    GameObject* fillObject = GameObject::Create("Fill", root);
    auto* sr = fillObject->AddComponent<SpriteRenderer>(def.fill);
    sr->size = def.size;
    sr->sortingOrder = def.sortingOrder + 1;
    auto* bar = root->AddComponent<UiBar>();
    bar->fill = sr;
    bar->SetFraction(def.fraction);
    return bar;
}

void UiBar::SetFraction(float f) {
    fraction_ = Mathf::Clamp01(f);
    // The clamped fraction is stored even when the fill sprite is gone; only the drawing is
    // skipped.
    if (SpriteRenderer* sr = fill.Get()) sr->clip = {0, 0, fraction_, 1};
}
