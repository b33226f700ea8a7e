#pragma once
// The mission panel "SelectMap/6": four rows, one per mission kind (BonusMissionController).
// A claim shows its reward as a floating number and fifteen tokens flung up by physics
// impulses, and has the map recompute its mission marker.
#include <array>

#include "engine/time/Routine.h"
#include "meta/map/MapPanel.h"

class BonusMissionController;

class SystemMissionController : public MapPanel {
public:
    static constexpr const char* kResource = "SelectMap/6";
    /// Templates of the flying token and of the floating reward number.
    static constexpr const char* bnsReward = "SelectMap/bnsReward";
    static constexpr const char* textMeshReward = "SelectMap/textMeshReward";

    std::array<Ref<BonusMissionController>, 4> rows;
    /// 0 coins, 1 diamonds: the reward being shown.
    int _typebns = 0;

    static constexpr int kTokens = 15;
    static constexpr float kTokenStep = 0.005f;
    static constexpr float kImpulse = 420.0f;
    static constexpr float kImpulseX = 0.6f;
    static constexpr float kImpulseYMin = 1.5f, kImpulseYMax = 2.0f;
    /// Depth of the reward show in front of the panel.
    static constexpr float kShowInFront = -0.8f;

    void InstanceReward(int type, int bonus);
    Routine InstanceDrop();
    void SetPointRed();
    void OnclickClose() override;
    void Delete();

protected:
    void Start() override;
};
