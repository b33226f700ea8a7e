/*
 * Maps names to builder functions and runs one to make a prefab. Both Instantiate forms share one
 * path: find the builder, run it, tag the root with its resource name, then parent it.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
std::map<std::string, Resources::Builder>& Builders() {
    static std::map<std::string, Resources::Builder> b;
    return b;
}
}  // namespace

namespace Resources {

void Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool Exists(const std::string& name) { return Builders().count(name) != 0; }

GameObject* Instantiate(const std::string& name, GameObject* parent) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("resource \"{}\" does not exist", name);
        return nullptr;
    }
    GameObject* root = it->second();
    if (!root) {
        Log::Error("resource \"{}\" failed to build", name);
        return nullptr;
    }
    // A builder that returns the result of another Instantiate hands back a root already tagged,
    // and it keeps the inner name.
    if (!root->GetComponent<PrefabInstance>()) root->AddComponent<PrefabInstance>()->resource = name;
    if (parent) root->transform().SetParent(&parent->transform(), false);
    return root;
}

GameObject* Instantiate(const std::string& name, Vec3 position, GameObject* parent) {
    GameObject* root = Instantiate(name, parent);
    // Set after parenting, so the world position is worked out under the new parent.
    if (root) root->transform().SetPosition(position);
    return root;
}

void ClearForTests() { Builders().clear(); }

}  // namespace Resources
