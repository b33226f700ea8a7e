#pragma once
// The start menu: music, the blinking "tap to start" prompt, the first-run set-up of the item
// catalogue and the heroes' equipment slots, and the login button and dialog.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioSource;
class GameObject;
class SpriteRenderer;

class MenuController : public Behaviour {
public:
    // Set by the scene.
    Ref<AudioSource> MusicMenu;
    Ref<SpriteRenderer> taptostart;
    Ref<GameObject> loginDialog;
    Ref<GameObject> btnLogin;

    void SetMusicMenu();
    /// Runs at every start of the menu; fills the lists only on the very first start.
    void SetDataInFisrtTime();
    void OnclickStart();
    void OpenDialogLogin();
    /// Starts the blink again.
    void Continue();

protected:
    void Start() override;

private:
    Routine NhapNhay();
};
