#pragma once
// The pause panel (opened with the game time scale at 0): sound on/off, continue, replay, home.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class SpriteRenderer;

class SystemPauseController : public Behaviour {
public:
    Ref<GameObject> _UIGamePlay;
    Ref<GameObject> body;
    Ref<SpriteRenderer> spriteSound;
    Ref<GameObject> btnReplay;

    void OnclickBtnSound();
    void OnclickContinue();
    void OnclickReplay();
    void OnclickHome();
    void SetSound();

protected:
    void Start() override;

private:
    bool leaving_ = false;
};
