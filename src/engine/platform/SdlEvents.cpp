/*
 * Keeps a list of callbacks and hands each SDL event to them in the order they were added.
 */
#include "engine/platform/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {
std::vector<std::pair<int, SdlEvents::Listener>> gListeners;
int gNextId = 1;
}  // namespace

namespace SdlEvents {
int AddListener(Listener fn) {
    gListeners.emplace_back(gNextId, std::move(fn));
    return gNextId++;
}
void RemoveListener(int id) {
    gListeners.erase(std::remove_if(gListeners.begin(), gListeners.end(), [&](const auto& p) { return p.first == id; }),
                     gListeners.end());
}
// A listener must not add or remove listeners while it runs, since that would invalidate this
// loop's iterators.
void Dispatch(const SDL_Event& e) {
    for (auto& [id, fn] : gListeners) fn(e);
}
}  // namespace SdlEvents
