#pragma once
// A flying reward token of the mission panel: flung up by its creator, it falls, fades out and
// removes itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SpriteRenderer;

class RewardToken : public Behaviour {
public:
    Ref<SpriteRenderer> sprite;
    static constexpr float kLife = 1.2f;
    static constexpr float kFade = 0.4f;

protected:
    void Start() override;
};
