#pragma once
// Components live on a GameObject. Behaviours are components with an enabled flag, the
// lifecycle callbacks and the timed-routine / Invoke API.
//
// Lifecycle (driven by the frame loop):
//   Awake      when the component is added (or when its object first becomes active)
//   OnEnable   right after Awake, and whenever it becomes enabled and active in hierarchy
//   Start      once, at the start of the next update phase, before its first Update
//   FixedUpdate / Update / LateUpdate   every frame while enabled and active
//   OnDisable  when disabled, deactivated or destroyed
//   OnDestroy  when destroyed (at the end of the frame of Destroy, or after its delay)
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

protected:
    virtual void Awake() {}
    virtual void OnDestroy() {}
    /// Right after the component joins its object, before Awake (engine modules register here).
    virtual void OnAttached() {}

protected:
    GameObject* gameObject_ = nullptr;

private:
    friend class GameObject;
    friend struct EngineAccess;
    bool awoken_ = false;
    bool destroying_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    /// Calls `fn` after `delay` seconds of game time (never while the time scale is 0).
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    /// As Invoke, then again every `rate` seconds until cancelled.
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    /// Cancels every pending call of that name on this behaviour.
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The defaults tell the frame loop that this behaviour has no such callback, so it is
    // dropped from that pass's list instead of being called every frame.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// A trigger collider of this object or of `other` began touching; delivered after the step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend struct EngineAccess;
    bool enabled_ = true;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    uint8_t lacks_ = 0;           // callbacks found not overridden (bits of EngineAccess::Pass)
};
