#pragma once
// The item purchase's reward view "SelectMap/BonusGetItem": the chest bursts open and the six
// items bought come out 0.15 s apart in two rows of three. The items were created when they
// were paid for (ChestRules::BuyItems); the view only shows them. A tap closes it.
#include <vector>

#include "engine/time/Routine.h"
#include "services/MetaPanel.h"
#include "state/Records.h"

class GameObject;
class SkeletonAnimation;
struct TrackEntry;

class BonusGetItemController : public MetaPanel {
public:
    static constexpr const char* kResource = "SelectMap/BonusGetItem";
    static constexpr const char* kItem = "SelectMap/ItemGet";
    static constexpr float kRevealStep = 0.15f;

    Ref<SkeletonAnimation> skeletonChest;
    int randomType = 0;
    Ref<GameObject> item;
    Ref<GameObject> box;
    Ref<GameObject> Point;

    /// The items bought, in order (set by the opener).
    void SetItems(std::vector<ItemController> items) { items_ = std::move(items); }
    const std::vector<ItemController>& items() const { return items_; }

    void CompleteAnimChest();
    void AnimComplete(const TrackEntry& entry);
    Routine InstanceItemBonusSLL();
    void OnclickOK();

    /// Where item i sits under Point.
    static Vec3 ItemPosition(int i);

protected:
    void Start() override;

private:
    std::vector<ItemController> items_;
    bool revealing_ = false;
};
