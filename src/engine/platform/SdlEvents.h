#pragma once
// Window-mode SDL events, pumped once per loop iteration by the runner and handed to the
// modules that care (input, window resize, fullscreen). Engine-internal.
#include <functional>

union SDL_Event;

namespace SdlEvents {
using Listener = std::function<void(const SDL_Event&)>;
int AddListener(Listener fn);
void RemoveListener(int id);
void Dispatch(const SDL_Event& e);
}  // namespace SdlEvents
