#pragma once
// Endless decoration motions, started when the object is created.
#include "engine/core/Component.h"

class RotateController : public Behaviour {
public:
    /// 0 spin clockwise, 1 bob up and down, 2 blink (fade out and in), other: spin anticlockwise.
    int typeMove = 0;

protected:
    void Start() override;
};
