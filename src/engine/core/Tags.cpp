/*
 * Keeps two process-wide name tables: a set of tags that only grows, and 32 layer slots in which a
 * slot's position is the layer number. Both are built on first use, so code running during static
 * initialisation can already register names. GetMask uses the same name lookup as layer
 * registration.
 */
#include "engine/core/Tags.h"

#include <array>
#include <set>

#include "engine/core/Log.h"

namespace {
std::set<std::string>& TagSet() {
    static std::set<std::string> s{"Untagged", "MainCamera"};
    return s;
}
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> l = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return l;
}
}  // namespace

namespace Tags {
void Register(const std::string& tag) { TagSet().insert(tag); }
bool Exists(const std::string& tag) { return TagSet().count(tag) != 0; }
}  // namespace Tags

namespace Layers {
int Register(const std::string& name) {
    auto& l = LayerNames();
    // Looking the name up first keeps a repeated registration on its old index. New names search
    // from 8 up, so the unnamed slots 3, 6 and 7 are not handed out.
    if (int i = NameToLayer(name); i >= 0) return i;
    for (int i = 8; i < 32; ++i)
        if (l[static_cast<size_t>(i)].empty()) {
            l[static_cast<size_t>(i)] = name;
            return i;
        }
    Log::Error("no free layer for \"{}\"", name);
    return 0;
}

int NameToLayer(const std::string& name) {
    const auto& l = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (l[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? LayerNames()[static_cast<size_t>(layer)] : std::string();
}
}  // namespace Layers

LayerMask LayerMask::GetMask(std::initializer_list<const char*> names) {
    LayerMask m{0};
    for (const char* n : names) {
        const int i = Layers::NameToLayer(n);
        // An unknown name adds no bit; "Water" and "UI" give 0x10 | 0x20 = 0x30.
        if (i >= 0)
            m.value |= 1u << i;
        else
            Log::Once(LogLevel::Warning, std::string("layer:") + n, std::string("unknown layer \"") + n + "\"");
    }
    return m;
}
