#pragma once
// The tutorial hand on the hero panels. The hand and its steps belong to the tutorial, which
// lives above this library; it installs these hooks when its scene starts. Without them the
// panels place no hand and work as usual.
#include <functional>

#include "engine/core/Math.h"

class GameObject;

namespace HeroesTutorial {

/// Hand depth in front of the panel.
inline constexpr float kHandDepth = -2;

struct Hooks {
    /// Creates the hand as a child of `parent` at world position `at` with an arrow style
    /// (0 or 1) and the panel its taps act on; returns the hand's object.
    std::function<GameObject*(GameObject& parent, Vec3 at, int arrowStyle, GameObject& target)> createHand;
    /// Moves an existing hand to world position `at` and switches its arrow style.
    std::function<void(GameObject& hand, Vec3 at, int arrowStyle)> moveHand;
};

void Install(Hooks hooks);
/// Creates a hand through the installed hook; nullptr without one.
GameObject* CreateHand(GameObject& parent, Vec3 at, int arrowStyle, GameObject& target);
/// Moves `hand` (if any) through the installed hook.
void MoveHand(GameObject* hand, Vec3 at, int arrowStyle);

}  // namespace HeroesTutorial
