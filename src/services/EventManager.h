#pragma once
// A registry of named events. The manager is a scene object that survives scene changes once
// started; with none in the scenes, registering, removing and triggering do nothing.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct EventParam {
    std::any data;    // the payload
    std::string key;  // the event's key
};

class EventManager : public Behaviour {
public:
    using Listener = std::function<void(const EventParam&)>;
    /// Identifies a registered listener (0: none was registered).
    using ListenerId = int;

    struct Event {
        std::vector<std::pair<ListenerId, Listener>> listeners;
    };
    std::map<std::string, Event> eventDictionary;

    /// The live manager (found among the loaded objects on first use), or nullptr.
    static EventManager* Instance();

    /// Adds the listener to the key's event, making the event when the key is new.
    static ListenerId RegisterListener(const std::string& key, Listener listener);
    static void RemoveListener(const std::string& key, ListenerId id);
    /// Calls the key's listeners with {data, key}.
    static void TriggerEvent(const std::string& key, std::any data = {});

    static constexpr const char* kWatchAds = "WatchAds";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<EventManager> instance_;
    ListenerId nextId_ = 1;
};
