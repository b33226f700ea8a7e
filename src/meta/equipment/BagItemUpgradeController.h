#pragma once
// The sacrifice picker of the upgrade panel ("SelectMap/BagItemUpgrade"): every item not in a
// slot, of any type and level; a tap ticks or unticks it (at most five), OK confirms them.
#include "engine/core/Object.h"
#include "services/MetaPanel.h"

class GameObject;
class ItemScroll;
class SystemUpgradeItemController;

class BagItemUpgradeController : public MetaPanel {
public:
    Ref<ItemScroll> Scroll;
    /// Icons placed.
    int count = 0;
    Ref<SystemUpgradeItemController> _SystemUpItem;
    /// The scroll content the icons are placed under.
    Ref<GameObject> BG_ItemUpgrade;

    void ShowItem();
    void InstanceItem(int itemId);
    /// Confirms the ticked items in the upgrade panel and closes the picker.
    void OnclickOk();
    void OnclickClose() override;

protected:
    void Start() override;
};
