#pragma once
// One hero row of the equipment panel: the hero's head in its frame by stars, name, level, the
// battle-team mark and the items in its six slots.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "heroes/HeroContent.h"
#include "state/Records.h"

class GameObject;
class InfoItemController;
class SpriteRenderer;
class TextMesh;

class HeroesItemController : public Behaviour {
public:
    int idHr = 0;
    static constexpr const auto& nameFrame = HeroContent::kHeroFrame;
    Ref<SpriteRenderer> spriteFrame;
    Ref<SpriteRenderer> spriteHr;
    Ref<TextMesh> textMeshLevel;
    Ref<TextMesh> textMeshNameHero;
    Ref<GameObject> battle;
    /// Shown over the slots while the hero is locked.
    Ref<GameObject> lockMark;
    /// The six slot backgrounds; an item's icon is the first child of its slot's background.
    std::array<Ref<GameObject>, HeroesBag::kSlotCount> BG_Item;
    HeroesBag heroesBag;
    std::array<ItemController, HeroesBag::kSlotCount> item;

    /// The team mark (never hidden again here), level ("1" while locked), name, frame and head.
    void checkHeroes();
    /// Removes the slot icons and places one for every filled slot again.
    void SetItemInHeroesBag();

    /// Removes the icons under `holders` and places an icon of each filled slot of hero `hero`
    /// under its holder (slots 1..5 in the small look), with `typeClick` and `owner`. The records
    /// shown are written to `shown` (a default record for an empty slot). Icons in a row take no
    /// taps (the row does); `iconName` + slot names the icons. Shared with the hero screen.
    static void PlaceSlotIcons(int hero, const std::array<Ref<GameObject>, HeroesBag::kSlotCount>& holders,
                               int typeClick, GameObject* owner, const std::string& iconName,
                               std::array<ItemController, HeroesBag::kSlotCount>& shown);
    /// One slot's icon under `holder` (none for an empty slot); `shown` gets the record.
    static InfoItemController* PlaceSlotIcon(int hero, int slot, GameObject* holder, int typeClick,
                                             GameObject* owner, const std::string& name,
                                             ItemController& shown);

protected:
    void Start() override;
};
