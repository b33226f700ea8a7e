#pragma once
// A progress bar: a background sprite and a fill sprite clipped to a fraction of its width
// (the part from the left edge stays visible).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;
class SpriteRenderer;

struct UiBarDef {
    std::string name = "Bar";
    GameObject* parent = nullptr;
    Vec3 localPosition{0, 0, 0};
    /// Background; empty for none.
    std::string background;
    std::string fill;
    Vec2 size{1, 1};
    int sortingOrder = 0;
    float fraction = 1;
};

class UiBar : public Behaviour {
public:
    /// Builds the bar: the root holds the background and this component, the child "Fill" the fill.
    static UiBar* Create(const UiBarDef& def);

    Ref<SpriteRenderer> fill;
    /// Clamped to 0..1.
    void SetFraction(float f);
    float fraction() const { return fraction_; }

private:
    float fraction_ = 1;
};
