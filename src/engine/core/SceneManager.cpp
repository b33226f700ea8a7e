/*
 * Keeps the scene registry and switches scenes. A LoadScene request that passes Check is only
 * stored; ProcessPendingLoad later takes it and calls Build, while LoadSceneImmediate goes
 * straight there. Build clears the old objects, sets the active name, runs the builder and then
 * tells the listeners. The shared SceneState has no lock, so calls must not overlap across
 * threads.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Log.h"

void EngineClearSceneObjects();

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::string> list;
    std::string active;
    std::optional<std::string> pending;
    std::vector<std::pair<int, SceneManager::LoadedListener>> listeners;
    std::function<void(const std::string&)> onMissing;
    int nextId = 1;
};
SceneState& S() {
    static SceneState s;
    return s;
}

void Build(const std::string& name) {
    EngineClearSceneObjects();
    S().active = name;
    // Relies on Check having passed: operator[] on an unknown name would add an empty function,
    // and calling that throws.
    S().builders[name]();
    const int index = SceneManager::IndexOf(name);
    // Copy: a listener may add or remove listeners.
    auto listeners = S().listeners;
    // Because of the copy, a listener removed during this pass can still be called later in it.
    // The index is -1 for a scene outside the list.
    for (auto& [id, fn] : listeners) fn(name, index);
}

bool Check(const std::string& name) {
    if (S().builders.count(name)) return true;
    Log::Error("scene \"{}\" does not exist in this build", name);
    if (S().onMissing) S().onMissing(name);
    return false;
}
}  // namespace

namespace SceneManager {

void Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool Exists(const std::string& name) { return S().builders.count(name) != 0; }
void SetSceneList(std::vector<std::string> names) { S().list = std::move(names); }

int IndexOf(const std::string& name) {
    const auto& l = S().list;
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

void LoadScene(const std::string& name) {
    // Holds one request, so the last valid LoadScene before the switch wins.
    if (Check(name)) S().pending = name;
}

void LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(S().list.size())) {
        Log::Error("scene index {} is not in the scene list", index);
        return;
    }
    LoadScene(S().list[static_cast<size_t>(index)]);
}

void LoadSceneImmediate(const std::string& name) {
    if (!Check(name)) return;
    S().pending.reset();
    Build(name);
}

const std::string& GetActiveSceneName() { return S().active; }
int GetActiveSceneIndex() { return IndexOf(S().active); }

int AddLoadedListener(LoadedListener fn) {
    const int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(fn));
    return id;
}

void RemoveLoadedListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& p) { return p.first == id; }), l.end());
}

void SetMissingSceneHandler(std::function<void(const std::string&)> fn) { S().onMissing = std::move(fn); }

void ProcessPendingLoad() {
    if (!S().pending) return;
    std::string name = *S().pending;
    // Cleared before Build, so a LoadScene made by the builder or a listener survives until the
    // next call.
    S().pending.reset();
    Build(name);
}

void ResetForTests() {
    // Builders, scene list, listeners and the missing-scene handler stay registered.
    S().pending.reset();
    S().active.clear();
}

}  // namespace SceneManager
