#pragma once
// Tags and layers, registered by name. "Untagged" and the layer "Default" (0) always exist.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace Tags {
void Register(const std::string& tag);
bool Exists(const std::string& tag);
}  // namespace Tags

namespace Layers {
/// Registers a layer name and returns its index (the existing one if already known).
int Register(const std::string& name);
/// Index of a layer, or -1.
int NameToLayer(const std::string& name);
std::string LayerToName(int layer);
}  // namespace Layers

/// Bit set of layers, for physics queries and contacts.
struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;
    static LayerMask GetMask(std::initializer_list<const char*> names);
    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return {0}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};
