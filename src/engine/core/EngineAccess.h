#pragma once
// Engine-internal: the frame loop's access to lifecycle state. Not for game code.
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"

struct EngineAccess {
    /// The per-frame passes; a behaviour whose default callback ran is dropped from that list.
    enum Pass : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    static bool Lacks(const Behaviour& b, Pass p) { return (b.lacks_ & p) != 0; }
    static void SetLacks(Behaviour& b, Pass p) { b.lacks_ |= p; }
    static void OnAttached(Component& c);
    static void SetAwoken(Component& c);
    static void CallOnEnable(Behaviour& b);
    static void CallOnDisable(Behaviour& b);
    static void CallOnDestroy(Component& c) { c.OnDestroy(); }
    static void CallOnAttached(Component& c) { c.OnAttached(); }
    static bool IsAwoken(const Component& c) { return c.awoken_; }
    static bool IsStarted(const Behaviour& b) { return b.started_; }
    static void CallStart(Behaviour& b) {
        b.started_ = true;
        b.Start();
    }
    static void CallFixedUpdate(Behaviour& b) { b.FixedUpdate(); }
    static void CallUpdate(Behaviour& b) { b.Update(); }
    static void CallLateUpdate(Behaviour& b) { b.LateUpdate(); }
    static void CallApplicationPause(Behaviour& b, bool paused) { b.OnApplicationPause(paused); }
    static void CallApplicationQuit(Behaviour& b) { b.OnApplicationQuit(); }
    static void CallTriggerEnter(Behaviour& b, Collider2D& other) { b.OnTriggerEnter2D(other); }
    static bool IsDontDestroyOnLoad(const GameObject& g) { return g.dontDestroyOnLoad_; }
    static void SetDontDestroyOnLoad(GameObject& g) { g.dontDestroyOnLoad_ = true; }
    static void MarkDestroying(GameObject& g) { g.destroying_ = true; }
    static void MarkDestroying(Component& c) { c.destroying_ = true; }
    /// Changes whenever an object that has components or children gets another parent, so a
    /// lookup up the hierarchy (a collider's rigidbody) can be kept until then.
    static inline uint64_t hierarchyVersion = 1;
    static bool IsDestroying(const Component& c) { return c.destroying_; }
    static std::vector<Transform*>& Children(Transform& t) { return t.children_; }
    static uint64_t Serial(const GameObject& g) { return g.serial_; }
    static void SetSerial(GameObject& g, uint64_t serial) { g.serial_ = serial; }
    static void DetachFromParent(GameObject& g);
    static void RemoveComponent(GameObject& g, Component& c);

    /// Every live behaviour in creation order (includes ones not yet started).
    static void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);
    static void RegisterObject(std::unique_ptr<GameObject> obj);
    static std::unique_ptr<GameObject> NewObject(std::string name);
};
