#pragma once
// Work that other threads hand to the main thread. Drained once per frame, before the fixed steps.
#include <functional>

namespace MainThread {
/// Thread-safe.
void Post(std::function<void()> task);
/// Runs every queued task in order. Main thread only.
void RunPending();
}  // namespace MainThread
