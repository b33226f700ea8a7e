#pragma once
// The item purchase "SelectMap/GetItem" (the map's item button): six random items of the two
// lowest bands for 3000 diamonds. ChestRules::BuyItems pays and creates the items; the view
// "SelectMap/BonusGetItem" shows them.
#include "meta/map/MapPanel.h"

class GetItemController : public MapPanel {
public:
    static constexpr const char* kResource = "SelectMap/GetItem";
    static constexpr const char* kRewardView = "SelectMap/BonusGetItem";

    Ref<GameObject> _tutorial;

    void OnclickGetItem();
    void OnclickClose() override;
    void Delete();

protected:
    void Start() override;
};
