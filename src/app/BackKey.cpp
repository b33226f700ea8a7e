/*
 * Turns one press of Escape into a single action, chosen by the first case that applies: quit if
 * the quit question is still up, else click the nearest close button, else act by scene. Update
 * polls the key and hands over to the static Press, which keeps the open question in QuitDialog
 * between presses.
 */
#include "app/BackKey.h"

#include <array>
#include <string>

#include "battle/UIGamePlayController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/input/UiPicking.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiJournal.h"
#include "services/DialogManager.h"
#include "services/MessagePopup.h"

namespace {
// What closes a panel or dialog: the panels' close button, the message dialog's OK, the
// pause panel's continue.
constexpr std::array<const char*, 3> kCloseButtons{"btnclose", "btnClose", "btnContinue"};

ClickArea* TopCloseButton() {
    // Tappable is nearest first: the first close button there is the top panel's own.
    for (ClickArea* area : UiPicking::Tappable())
        for (const char* name : kCloseButtons)
            if (area->gameObject().name == name) return area;
    return nullptr;
}

// Passes over objects that are inactive or being destroyed, so a component on its way out is not
// returned; nullptr when none is live.
template <typename T>
T* FindLive() {
    for (const auto& obj : Engine::Objects())
        if (!obj->isDestroying() && obj->activeInHierarchy())
            if (T* c = obj->GetComponent<T>()) return c;
    return nullptr;
}
}  // namespace

Ref<MessagePopup>& BackKey::QuitDialog() {
    static Ref<MessagePopup> dialog;
    return dialog;
}

void BackKey::Create() {
    // A repeated call finds the existing object and does nothing, so one key press is not handled
    // twice.
    for (const auto& obj : Engine::Objects())
        if (obj->GetComponent<BackKey>()) return;
    GameObject* g = GameObject::Create("BackKey");
    g->AddComponent<BackKey>();
    DontDestroyOnLoad(g);
}

void BackKey::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Press();
}

void BackKey::Press() {
    // Must come before the close-button search: the message dialog's OK is on that list, so the
    // second press would dismiss the question instead of quitting.
    if (MessagePopup* quit = QuitDialog().Get(); quit && !quit->gameObject().isDestroying()) {
        Engine::RequestQuit();
        return;
    }
    if (ClickArea* close = TopCloseButton()) {
        // The press is used up even when the button has no handler.
        if (close->onClick) close->onClick(close->gameObject());
        return;
    }
    const std::string scene = SceneManager::GetActiveSceneName();
    if (scene == "GamePlay") {
        if (UIGamePlayController* hud = FindLive<UIGamePlayController>()) hud->PauseIfRunning();
        return;
    }
    if (scene == "SelectMap" && UiJournal::OpenPanels().empty())
        if (MessagePopup* dialog = DialogManager::instance().ShowMessageDialog(kQuitQuestion)) {
            // In front of the camera wherever the map has been dragged to.
            if (const Camera* cam = Camera::main()) {
                Transform& t = dialog->transform();
                const Vec3 at = t.position();
                // Only x follows the camera; y and z stay as the dialog had them.
                t.SetPosition({cam->transform().position().x, at.y, at.z});
            }
            QuitDialog() = Ref<MessagePopup>(dialog);
        }
}
