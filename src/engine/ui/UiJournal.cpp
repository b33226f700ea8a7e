/*
 * Keeps the shown texts in one process-wide list until Clear, while open panels are not recorded
 * but looked up among the engine's objects at each call.
 */
#include "engine/ui/UiJournal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace {
std::vector<std::string>& Texts() {
    static std::vector<std::string> t;
    return t;
}
}  // namespace

namespace UiJournal {

void AddNotice(const std::string& text) {
    Texts().push_back(text);
}
const std::vector<std::string>& Notices() {
    // Returns a reference to the live list, so later notices show up in it and Clear empties it.
    return Texts();
}

std::vector<std::string> OpenPanels() {
    std::vector<std::string> out;
    // Objects come in creation order, so the oldest panel is first.
    for (const auto& owned : Engine::Objects()) {
        const GameObject& g = *owned;
        if (!g.activeInHierarchy() || g.isDestroying()) continue;
        const auto* p = g.GetComponent<PrefabInstance>();
        if (p && p->panel) out.push_back(p->resource);
    }
    return out;
}

void Clear() {
    Texts().clear();
}

}  // namespace UiJournal
