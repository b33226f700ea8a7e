/*
 * Sets up the service objects in order: App and InitController first, then the sound object and
 * event manager, each only if no instance is set yet, and BackKey last.
 */
#include "app/ServiceObjects.h"

#include "app/BackKey.h"
#include "engine/core/GameObject.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/EventManager.h"
#include "services/InitController.h"

namespace ServiceObjects {
void Create() {
    App::Instance();
    InitController::Instance();
    if (!AudioController::Instance) GameObject::Create("AudioController")->AddComponent<AudioController>();
    if (!EventManager::Instance()) {
        GameObject* events = GameObject::Create("EventManager");
        events->AddComponent<EventManager>();
        DontDestroyOnLoad(events);
    }
    BackKey::Create();
}
}  // namespace ServiceObjects
