#pragma once
// An equipment item dropped in battle (credited to the bag as soon as it appears), or, with a
// non-zero typeItemDrop, the icon of an item on a result panel.
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteAtlas.h"
#include "state/Records.h"

class SpriteRenderer;

class ItemDrop : public Behaviour {
public:
    /// 0 for a battle drop, other values for a display icon.
    int typeItemDrop = 0;
    /// Item quality 1..4 (the enemy's equipcolor).
    int type = 0;
    std::optional<ItemController> ItemsDrop;
    Ref<SpriteRenderer> spriteItem;
    Ref<SpriteRenderer> spriteBG;

    /// Icon sprite key of each equipment type (TypeOfItem 0..34).
    static constexpr std::array<const char*, 35> nameSpriteWeapon{
        SpriteKey("itemGuardianAegis"),   SpriteKey("itemSunderblade"),    SpriteKey("itemFrostbiteStaff"),
        SpriteKey("itemWindrunnerBow"),   SpriteKey("itemTitansWrath"),    SpriteKey("itemOakheartSword"),
        SpriteKey("itemBeastcallerHorn"), SpriteKey("itemGlacialTome"),    SpriteKey("itemThunderclapMace"),
        SpriteKey("itemStormcallerRod"),  SpriteKey("itemGaleHammer"),     SpriteKey("itemBastionCrest"),
        SpriteKey("itemVenomFang"),       SpriteKey("itemShadowCloak"),    SpriteKey("itemVitalAmulet"),
        SpriteKey("itemStoneShield"),     SpriteKey("itemHawkeyeCharm"),   SpriteKey("itemSwiftBoots"),
        SpriteKey("itemWarPick"),         SpriteKey("itemBronzeSword"),    SpriteKey("itemRubyRing"),
        SpriteKey("itemRamHorn"),         SpriteKey("itemCorrodingFlask"), SpriteKey("itemKeenEyeGem"),
        SpriteKey("itemIronBuckler"),     SpriteKey("itemBattleBanner"),   SpriteKey("itemPiercerBolt"),
        SpriteKey("itemSpikedGauntlet"),  SpriteKey("itemCopperDagger"),   SpriteKey("itemStoutClub"),
        SpriteKey("itemHerbalPouch"),     SpriteKey("itemSharpAwl"),       SpriteKey("itemLuckyCoin"),
        SpriteKey("itemLeatherVest"),     SpriteKey("itemWoodenStaff"),
    };

    void SetData();
    void SetBg(int itemType);
    /// Shows item type `itemType` as a result-panel icon.
    void SetInfoItemDropShow(int itemType);

    /// Quality frame of an item type: bands 0..10, 11..18, 19..26, 27..34.
    static const char* FrameFor(int itemType);

protected:
    void Start() override;

private:
    void ShowIcon(int itemType);
};
