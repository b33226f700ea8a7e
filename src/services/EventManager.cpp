/*
 * Routes named events to registered callbacks through one manager found among the loaded objects.
 * The static methods resolve it through Instance, then look up the key in its map; registering
 * creates a missing entry, while removing and triggering ignore unknown keys.
 */
#include "services/EventManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

EventManager* EventManager::Instance() {
    if (EventManager* m = instance_.Get()) return m;
    for (const auto& obj : Engine::Objects()) {
        // Inactive or dying objects are passed over. If no manager is found, nothing is cached and
        // the next call searches again.
        if (obj->isDestroying() || !obj->activeInHierarchy()) continue;
        if (auto* m = obj->GetComponent<EventManager>()) {
            instance_ = m;
            return m;
        }
    }
    return nullptr;
}

EventManager::ListenerId EventManager::RegisterListener(const std::string& key, Listener listener) {
    EventManager* m = Instance();
    if (!m || !listener) return 0;
    // Ids count up from 1, which leaves 0 free to mean that nothing was registered.
    const ListenerId id = m->nextId_++;
    m->eventDictionary[key].listeners.emplace_back(id, std::move(listener));
    return id;
}

void EventManager::RemoveListener(const std::string& key, ListenerId id) {
    EventManager* m = Instance();
    if (!m) return;
    auto it = m->eventDictionary.find(key);
    if (it == m->eventDictionary.end()) return;
    auto& ls = it->second.listeners;
    for (auto l = ls.begin(); l != ls.end(); ++l)
        if (l->first == id) {
            ls.erase(l);
            return;
        }
}

void EventManager::TriggerEvent(const std::string& key, std::any data) {
    EventManager* m = Instance();
    if (!m) return;
    auto it = m->eventDictionary.find(key);
    if (it == m->eventDictionary.end()) return;
    const EventParam param{std::move(data), key};
    // A listener may register or remove listeners: call a copy.
    const auto listeners = it->second.listeners;
    // Because of the copy, a listener removed by an earlier one in this loop is still called this
    // time, and a newly added one waits for the next trigger.
    for (const auto& [id, fn] : listeners) fn(param);
}

void EventManager::Start() {
    GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    DontDestroyOnLoad(root);
}

void EventManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}
