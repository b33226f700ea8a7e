#pragma once
// Base of the long-lived single-instance objects (App, InitController). T names itself with
// `static constexpr const char* kTypeName`, used for the object it may create and in the error.
//
// Instance(): the live instance; else a live T found among the loaded objects; else a new object
// named kTypeName with a T. Once the instance has been destroyed, or the application quits,
// Instance() logs one error line and returns nullptr: code that may run then checks HasInstance().
// Tests that tear the world down call ResetForTests().
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

template <typename T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (s_applicationIsQuitting) {
            Log::Error(
                "{} [Singleton] is already destroyed. Returning null. Please check HasInstance first before "
                "accessing instance in destructor.",
                T::kTypeName);
            return nullptr;
        }
        if (T* t = s_instance.Get()) return t;
        T* found = FindLive();
        if (!found) {
            // Made on demand, it must not fall to a scene load that comes before its start step.
            GameObject* holder = GameObject::Create(T::kTypeName);
            DontDestroyOnLoad(holder);
            found = holder->template AddComponent<T>();
        }
        s_instance = found;
        return found;
    }

    /// True while the instance has not been destroyed.
    static bool HasInstance() { return !IsDestroyed(); }
    /// True when there is no live instance.
    static bool IsDestroyed() { return !s_instance; }

    static void ResetForTests() {
        s_instance.Reset();
        s_applicationIsQuitting = false;
    }

protected:
    /// Derived classes that have their own Start call this first.
    void Start() override {
        GameObject* root = &gameObject();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        DontDestroyOnLoad(root);
    }
    void OnDestroy() override {
        if (s_instance.Get() == this) MarkGone();
    }
    void OnApplicationQuit() override { MarkGone(); }

    static inline Ref<T> s_instance;
    static inline bool s_applicationIsQuitting = false;

private:
    static void MarkGone() {
        s_instance.Reset();
        s_applicationIsQuitting = true;
    }
    static T* FindLive() {
        for (const auto& obj : Engine::Objects()) {
            if (obj->isDestroying() || !obj->activeInHierarchy()) continue;
            if (T* t = obj->template GetComponent<T>()) return t;
        }
        return nullptr;
    }
};
