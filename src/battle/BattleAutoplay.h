#pragma once
// A simple player for unattended runs (--autoplay): presses attack on the start panel, casts
// ready skills whenever the MP pool pays for them, and presses home on the result panel.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SystemStartController;
class UIGamePlayController;

class BattleAutoplay : public Behaviour {
public:
    Ref<UIGamePlayController> ui;

    /// How long a panel stays up before the player "presses" it, in game seconds.
    static constexpr float kReadDelay = 0.6f;

protected:
    void Update() override;

private:
    float panelTime_ = 0;
    bool startLooked_ = false;
    Ref<SystemStartController> startPanel_;
};
