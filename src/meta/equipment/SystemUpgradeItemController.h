#pragma once
// The item upgrade panel ("SelectMap/SystemUpgradeItem"), opened from the hero equipment screen
// for the item shown there: five sacrifices chosen in the picker, then one attempt for coins or
// for diamonds. What it does is EquipmentRules' upgrade functions; the panel draws them.
#include <array>

#include "engine/core/Object.h"
#include "meta/equipment/EquipmentRules.h"
#include "services/MetaPanel.h"
#include "state/Records.h"

class GameObject;
class InfoEquipItemController;
class SkeletonAnimation;
class SpriteRenderer;
class TextMesh;

class SystemUpgradeItemController : public MetaPanel {
public:
    static constexpr const char* kBagItemUpgrade = "SelectMap/BagItemUpgrade";
    static constexpr const char* kEffect = "Effect/EffUpTown";
    static constexpr const char* kDecoration = "EquipForge";
    static constexpr const char* kDecorationAnimation = "animation";
    static constexpr float kEffectZ = -3;

    /// Sacrifices confirmed.
    int countItem = 0;
    static constexpr const auto& pointUpgrade = EquipmentRules::pointUpgrade;
    static constexpr const auto& pointbaseUpgrade = EquipmentRules::pointbaseUpgrade;
    static constexpr const auto& pointlevelUpgrade = EquipmentRules::pointlevelUpgrade;
    float maxPointSuccess = 0;
    float percentSuccess = 0;
    Ref<InfoEquipItemController> _InfoEquip;
    std::array<Ref<GameObject>, EquipmentRules::kSacrifices> BG_ItemDedication;
    Ref<SpriteRenderer> BG_ItemUpgrade;
    Ref<SpriteRenderer> IconItemUpgrade;
    std::array<Ref<SpriteRenderer>, 5> Stars;
    Ref<::SkeletonAnimation> SkeletonAnimation;
    Ref<TextMesh> textMeshLevel;
    /// The chance of the next attempt with the confirmed sacrifices.
    Ref<TextMesh> textMeshChance;
    /// The item being upgraded (set by the opener).
    ItemController item;
    /// The confirmed sacrifices and their points.
    EquipmentRules::Confirmed itemDedication;

    void SetItemUpgrade();
    void SetBg(int type);
    /// The difficulty of the item at its level, and its stars.
    void SetStar();
    /// Opens the sacrifice picker.
    void OnclickBoxItemDedication();
    /// Confirms the ticked items as the sacrifices.
    void checkInstanceItemDedication();
    void OnclickUpgradeByCoin();
    void OnclickUpgradeByDiamond();
    /// Removes the sacrifice icons from their holders.
    void DeleteChild();
    /// Clears GameManager::idItemUpgrade.
    void SetIDItem();
    void OnclickClose() override;

protected:
    void Start() override;

private:
    void Attempt(EquipmentRules::Pay pay);
    void ShowConfirmed();
    void ShowChance();
};
