#pragma once
// A hero pack panel ("SelectMap/packLunara" for the Aasimar pack, "SelectMap/packMiss" for the
// Destiny pack), opened from the battle team panel. Buying asks App.Iap for the pack, lets the
// team panel rearrange its pack offers at once, and removes the panel.
#include <array>
#include <functional>

#include "services/MetaPanel.h"

class SystemPackController : public MetaPanel {
public:
    static constexpr std::array<const char*, 2> kResources{"SelectMap/packLunara", "SelectMap/packMiss"};
    static constexpr std::array<const char*, 2> kProducts{"Aasimar Package", "Destiny Package"};

    /// 0 "Aasimar Package", 1 "Destiny Package".
    int typePack = 0;
    /// The opening team panel's (SelectMapCon's) SetPack: rearranges its pack offers from
    /// key_Pack. May be empty.
    std::function<void()> SetPack;

    /// The product of a pack type, or nullptr.
    static const char* PackProduct(int typePack);

    void OnclickBuyPack();

protected:
    void Start() override { OpenBoard(); }
};
