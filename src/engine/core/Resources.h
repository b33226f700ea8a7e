#pragma once
// Named prefabs ("Enemy/3", "UIGamePlay/systemWin"): a registry of builder functions.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;

/// Added by Resources::Instantiate to the root of every prefab it builds: the resource name the
/// object came from, so reports and play scripts can tell what is open ("UIGamePlay/systemWin").
/// `panel` is set when the prefab's body opens through UiPanel::Open: that is what makes a
/// prefab a panel (see UiJournal::OpenPanels).
class PrefabInstance : public Component {
public:
    std::string resource;
    bool panel = false;
};

namespace Resources {

/// Builds the prefab's objects and returns the root (created without a parent).
using Builder = std::function<GameObject*()>;

void Register(const std::string& name, Builder builder);
bool Exists(const std::string& name);

/// Builds the named prefab, parents it (keeping its local transform) and returns the root.
/// An unknown name logs one line and returns nullptr.
GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
/// As above, placed at a world position.
GameObject* Instantiate(const std::string& name, Vec3 position, GameObject* parent = nullptr);

void ClearForTests();

}  // namespace Resources
