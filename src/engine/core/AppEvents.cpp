/*
 * Keeps a process-wide list of callbacks tagged by event and, on each emit, runs the matching ones
 * in subscription order before passing the event on to the behaviours.
 */
#include "engine/core/AppEvents.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineAccess.h"

namespace {
struct Sub {
    int id;
    AppEvent event;
    std::function<void()> fn;
};
std::vector<Sub> gSubs;
int gNextId = 1;
}  // namespace

namespace AppEvents {

int Subscribe(AppEvent event, std::function<void()> fn) {
    gSubs.push_back({gNextId, event, std::move(fn)});
    return gNextId++;
}

void Unsubscribe(int id) {
    gSubs.erase(std::remove_if(gSubs.begin(), gSubs.end(), [&](const Sub& s) { return s.id == id; }), gSubs.end());
}

void Emit(AppEvent event) {
    // Works on a copy, so a callback may subscribe or unsubscribe without upsetting this loop; one
    // removed meanwhile still gets this event.
    auto subs = gSubs;
    for (auto& s : subs)
        if (s.event == event) s.fn();
    EngineAccess::ForEachBehaviour([&](Behaviour& b) {
        if (!b.isActiveAndEnabled()) return;
        switch (event) {
            case AppEvent::WillEnterBackground: EngineAccess::CallApplicationPause(b, true); break;
            case AppEvent::DidEnterForeground: EngineAccess::CallApplicationPause(b, false); break;
            case AppEvent::Quit: EngineAccess::CallApplicationQuit(b); break;
        }
    });
}

}  // namespace AppEvents
