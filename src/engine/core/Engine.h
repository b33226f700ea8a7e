#pragma once
// The frame loop. One frame, in this order:
//   input → main-thread tasks → fixed steps (0.02 s of scaled time each, physics + triggers)
//   → Start of new components → Update → routines and Invokes that are due → tweens
//   → LateUpdate → render → deferred destroys → scene switch
// Platform modules (input, physics, render, audio) plug in as FrameSystems.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameObject;

/// A platform module's hooks into the frame. Every hook is optional.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// Reads the platform's input for this frame.
    virtual void Input() {}
    /// One physics step of `dt` scaled seconds, including delivery of trigger events.
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    /// Every object of the old scene is gone; reset per-scene state (the physics world).
    virtual void OnSceneCleared() {}
};

namespace Engine {

/// Runs one frame of `dt` real seconds. `render` is false for frames skipped while catching up.
void RunFrame(double dt, bool render = true);

/// Systems run in the order they were added; the engine owns them.
void AddSystem(std::unique_ptr<FrameSystem> system);
template <typename T>
T* GetSystem();
const std::vector<std::unique_ptr<FrameSystem>>& Systems();

/// Live objects in creation order (engine-owned; valid until the end of the frame).
const std::vector<std::unique_ptr<GameObject>>& Objects();
size_t ObjectCount();

/// Destroys every object now, clears routines, Invokes and tweens, resets time.
/// Systems stay installed. For tests and for the end of a run.
void Reset();
/// Destroys every object now (OnDisable / OnDestroy run) and drops the systems too.
void Shutdown();

/// Ask the program's loop to stop after this frame.
void RequestQuit();
bool QuitRequested();

}  // namespace Engine

template <typename T>
T* Engine::GetSystem() {
    for (const auto& s : Systems())
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}
