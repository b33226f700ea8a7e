#pragma once
// One item of the item purchase in its reward view: the item's icon on its band's background
// and its name. The item itself was created when it was paid for.
#include <array>

#include "battle/ItemDrop.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SpriteRenderer;
class TextMesh;

class ItemGet : public Behaviour {
public:
    int type = 0;
    int color = 0;  // not used
    Ref<TextMesh> textMesh;
    Ref<SpriteRenderer> spriteItem;
    Ref<SpriteRenderer> spriteBG;
    static constexpr const auto& nameSpriteWeapon = ItemDrop::nameSpriteWeapon;

    void SetItemBonus();
    void SetBg(int type);

protected:
    void Start() override;
};
