#pragma once
// Tweens in game time. Each has a target object and dies with it. Start values are read when
// the tween first updates (after its delay), not when it is created.
//
//   Tweens::Scale(panel->transform(), {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
//   Tweens::Move(t, {0, 2, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

class Object;
class Transform;

enum class LoopType { Restart, Yoyo };

/// A handle to a running tween; harmless once the tween is over.
class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `loops` cycles in all (-1: forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> fn);
    /// Runs on real time instead of game time (for screens shown while paused).
    Tween& SetUnscaled(bool unscaled = true);

    /// Jumps to the end value, fires OnComplete once and ends the tween. Does nothing on an
    /// infinite tween.
    void Complete();
    /// Ends the tween where it is, without OnComplete.
    void Kill();
    bool IsActive() const;
    uint64_t id() const { return id_; }

private:
    uint64_t id_ = 0;
};

namespace Tweens {

/// World-space and local moves.
Tween Move(Transform& t, Vec3 to, float duration);
Tween MoveLocal(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
/// Local Euler angles, interpolated on the raw difference (720 turns twice).
Tween Rotate(Transform& t, Vec3 toEuler, float duration);
/// Arcs to `to` in world space: x and z linear, y with `jumps` hops of `height`.
Tween Jump(Transform& t, Vec3 to, float height, int jumps, float duration);

/// Generic tweens of a value reached through a getter and a setter, owned by `target`.
Tween Float(Object& target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween Vector(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
/// Writes the eased value rounded half to even.
Tween Int(Object& target, std::function<int()> get, std::function<void(int)> set, int to, float duration);
/// Fades the alpha of a colour reached through getter/setter.
Tween Fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration);
/// Calls `fn` after `delay` game seconds, as a tween (dies with the target).
Tween DelayedCall(Object& target, float delay, std::function<void()> fn);

/// Kills every tween on the target; with `complete`, completes them instead.
void KillTweensOf(const Object& target, bool complete = false);
int ActiveCount();
/// True while a tween that ends by itself (not one that loops forever) runs on the target.
bool HasFiniteTween(const Object& target);

/// Frame loop: advances every tween. Tests: KillAll.
void Tick();
void KillAll();

}  // namespace Tweens
