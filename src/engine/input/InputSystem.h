#pragma once
// Engine-internal: the input phase. Applies the frame's SDL and injected events to Input's
// state, then runs UI picking (ClickArea handlers are called here).
#include <memory>

#include "engine/core/Engine.h"

class InputSystem : public FrameSystem {
public:
    /// `listenToSdl`: take window events from SdlEvents (window mode).
    explicit InputSystem(bool listenToSdl);
    ~InputSystem() override;
    void Input() override;
    void OnSceneCleared() override;

private:
    int listener_ = 0;
};
