/*
 * Gives each Object a slot in the handle table when constructed and frees that slot for reuse when
 * destroyed.
 */
#include "engine/core/Object.h"

#include <vector>

namespace {
std::vector<ObjectHandles::Slot>& Slots() {
    static std::vector<ObjectHandles::Slot> slots(1);
    return slots;
}
std::vector<uint32_t> gFree;
}  // namespace

Object::Object() {
    auto& slots = Slots();
    if (!gFree.empty()) {
        index_ = gFree.back();
        gFree.pop_back();
    } else {
        index_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
        // push_back may move the storage, so the published pointer and size are refreshed.
        ObjectHandles::table = {slots.data(), static_cast<uint32_t>(slots.size())};
    }
    slots[index_].object = this;
    generation_ = slots[index_].generation;
}

Object::~Object() {
    ObjectHandles::Slot& s = Slots()[index_];
    s.object = nullptr;
    // Makes old handles fail Lookup even after the slot is reused.
    ++s.generation;
    gFree.push_back(index_);
}
