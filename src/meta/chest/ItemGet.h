#pragma once
// One item of the item purchase in its reward view: the item's icon (the equipment's item icon,
// a plain picture here) and its name. The item itself was created when it was paid for.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "meta/equipment/InfoItemController.h"
#include "state/Records.h"

class SpriteRenderer;
class TextMesh;

class ItemGet : public Behaviour {
public:
    int type = 0;
    int color = 0;  // not used
    /// The owned item shown (set by the view before Start).
    ItemController Item;
    Ref<TextMesh> textMesh;
    Ref<InfoItemController> icon;
    Ref<SpriteRenderer> spriteItem;
    Ref<SpriteRenderer> spriteBG;
    static constexpr const auto& nameSpriteWeapon = InfoItemController::nameSpriteWeapon;

    void SetItemBonus();
    void SetBg(int type);

protected:
    void Start() override;
};
