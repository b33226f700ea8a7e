#pragma once
// The item information box of the hero equipment screen and of the bag: the item's picture on
// its band's background, its stars, its name and its effect text at its level.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "state/Records.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

struct ItemInfoBox {
    Ref<SpriteRenderer> SpriteIconInfo;
    Ref<SpriteRenderer> spriteBG;
    std::array<Ref<SpriteRenderer>, 5> starsInfo;
    Ref<TextMesh> textMeshNameItemInfo;
    Ref<TextMesh> textMeshDesItemInfo;

    /// Draws `item` (the level row is read from the game database for the text).
    void Show(const ItemController& item) const;
    void SetBg(int type) const;
    /// The effect text of `item` at its level.
    void CheckDesFollowTypeItem(const ItemController& item) const;

    /// Builds the box's content under `box` (centred on it, `width` wide, the picture at the top
    /// left, the text below) and returns the references.
    static ItemInfoBox Build(GameObject* box, Vec2 size);
};
