#pragma once
// Application lifecycle events from the platform (SDL or the headless runner).
#include <functional>

enum class AppEvent {
    WillEnterBackground,  // Android may kill us right after: save synchronously here
    DidEnterForeground,
    Quit,                 // the program is ending (a headless run that ends is a quit too)
};

namespace AppEvents {
int Subscribe(AppEvent event, std::function<void()> fn);
void Unsubscribe(int id);
/// Tells the subscribers, then every active behaviour (OnApplicationPause / OnApplicationQuit).
void Emit(AppEvent event);
}  // namespace AppEvents
