/*
 * Runs the start menu: it plays the menu music, fills the global item and hero lists on the first
 * start, and picks from the stored login whether the login dialog and button show. A routine then
 * keeps the prompt blinking. Scene references are tested at each use, so one that is unset is
 * skipped.
 */
#include "app/MenuController.h"

#include "app/LoginDialog.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiScene.h"
#include "services/AudioController.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace {
constexpr float kShown = 0.5f;
constexpr float kHidden = 0.2f;
}  // namespace

void MenuController::Start() {
    SetMusicMenu();
    SetDataInFisrtTime();
    StartCoroutine(NhapNhay());
}

void MenuController::SetMusicMenu() {
    AudioSource* music = MusicMenu.Get();
    if (!music) return;
    music->mute = GameManager::key_sound != 1;
    music->Play();
}

void MenuController::SetDataInFisrtTime() {
    if (GameManager::countStart == 0) {
        // Set before the lists are filled; a later menu start skips this block and so appends no
        // duplicates.
        GameManager::countStart = 1;
        for (int id = 0; id < GameManager::kHeroCount; ++id)
            DataController::HeroesBag.push_back(HeroesBag::Create(id, -1, -1, -1, -1, -1, -1));
        for (int t = 0; t < GameManager::kItemTypes; ++t)
            DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
    }
    const int login = LoginDialog::StoredLogin();
    if (GameObject* dialog = loginDialog.Get()) dialog->SetActive(login == LoginDialog::kNone);
    // A guest keeps the button but gets no dialog; a stored Facebook or Google login hides both.
    if (GameObject* button = btnLogin.Get())
        button->SetActive(login == LoginDialog::kNone || login == LoginDialog::kGuest);
}

void MenuController::OnclickStart() {
    UiScene::LoadAfterClick(*this, "LoadingSelectMap", [] { AudioController::Play(&AudioController::SoundButtonAll); });
}

void MenuController::OpenDialogLogin() {
    if (GameObject* dialog = loginDialog.Get()) dialog->SetActive(true);
}

void MenuController::Continue() { StartCoroutine(NhapNhay()); }

Routine MenuController::NhapNhay() {
    if (SpriteRenderer* s = taptostart.Get()) s->color = {1, 1, 1, 1};
    co_await WaitSeconds(kShown);
    if (SpriteRenderer* s = taptostart.Get()) s->color = {1, 1, 1, 0};
    co_await WaitSeconds(kHidden);
    // Each 0.7 s cycle ends by starting a fresh routine, so calling Continue from elsewhere would
    // run a second blink beside this one.
    Continue();
}
