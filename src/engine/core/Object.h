#pragma once
// Base of everything that can be referred to by a weak handle: game objects and components.
#include <cstddef>
#include <cstdint>

#include "engine/core/Assert.h"

class Object;

// The handle table, read inline by every Ref; Object.cpp owns the storage. Slot 0 is never
// used, so a default handle reads as null.
namespace ObjectHandles {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    const Slot* slots = nullptr;
    uint32_t size = 0;
};
inline constinit Table table;
}  // namespace ObjectHandles

/// Identity type: not copyable. Each live Object owns one slot in the handle table.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleIndex() const { return index_; }
    uint32_t HandleGeneration() const { return generation_; }

    /// The live object behind a handle, or nullptr once it has been destroyed.
    static Object* Lookup(uint32_t index, uint32_t generation);

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

inline Object* Object::Lookup(uint32_t index, uint32_t generation) {
    const ObjectHandles::Table& t = ObjectHandles::table;
    if (index == 0 || index >= t.size) return nullptr;
    const ObjectHandles::Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

/// Weak handle (slot + generation). Safe to keep across frames; reads as null once the
/// object is gone. Use raw pointers only for the duration of a call.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* obj) {
        if (obj) {
            index_ = obj->HandleIndex();
            generation_ = obj->HandleGeneration();
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Lookup(index_, generation_)); }
    /// A handle that may be empty is read with Get() and tested; these two are for a handle that
    /// must be set, and assert it.
    T* operator->() const {
        T* t = Get();
        OAK_ASSERT(t, "dereferenced an empty or stale Ref");
        return t;
    }
    T& operator*() const {
        T* t = Get();
        OAK_ASSERT(t, "dereferenced an empty or stale Ref");
        return *t;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { index_ = generation_ = 0; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};
