#pragma once
// Marks a hero projectile template that always carries a status effect of its own (a stun or a
// push-back on every enemy it touches), on top of what the hero hands it at launch.
#include "engine/core/Component.h"

class HeroBulletStatus : public Component {
public:
    bool alwaysSock = false;
    bool alwaysRepel = false;
};
