#pragma once
// The back key (Escape on a desktop or in a browser, the back button on a phone), for every
// scene: it closes the top panel or dialog as its close button would, pauses a running battle,
// and on the world map with nothing open asks whether to quit; pressed again then, it quits.
#include "engine/core/Component.h"

class MessagePopup;

class BackKey : public Behaviour {
public:
    /// The one back-key object, kept across scenes (made once).
    static void Create();
    /// What one press does now.
    static void Press();

    static constexpr const char* kQuitQuestion = "Press back again to quit the game";

protected:
    void Update() override;

private:
    static Ref<MessagePopup>& QuitDialog();
};
