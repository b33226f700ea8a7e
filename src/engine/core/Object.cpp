#include "engine/core/Object.h"

#include <vector>

namespace {
// Slot 0 is never used, so a default handle reads as null.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot> gSlots(1);
std::vector<uint32_t> gFree;
}  // namespace

Object::Object() {
    if (!gFree.empty()) {
        index_ = gFree.back();
        gFree.pop_back();
    } else {
        index_ = static_cast<uint32_t>(gSlots.size());
        gSlots.push_back({});
    }
    gSlots[index_].object = this;
    generation_ = gSlots[index_].generation;
}

Object::~Object() {
    Slot& s = gSlots[index_];
    s.object = nullptr;
    ++s.generation;
    gFree.push_back(index_);
}

Object* Object::Lookup(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= gSlots.size()) return nullptr;
    const Slot& s = gSlots[index];
    return s.generation == generation ? s.object : nullptr;
}
