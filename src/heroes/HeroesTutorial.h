#pragma once
// Moving the tutorial hand on the hero panels. The panels place it through MetaPanel; after a
// pick, a level-up or an evolve they move it on to the next button. The hand and its steps
// belong to the tutorial, which lives above this library: it may install a hook that switches
// the hand's arrow kind and target when it moves.
#include <functional>

#include "engine/core/Math.h"

class Behaviour;
class GameObject;

namespace HeroesTutorial {

using RetargetHook = std::function<void(GameObject& hand, int arrowKind, Behaviour& target)>;
void SetRetargetHook(RetargetHook hook);

/// Moves `hand` (if any) to world (at.x, at.y, -2) and, through the hook, to arrow kind
/// `arrowKind` with `target` as the screen its tap acts on.
void MoveHand(GameObject* hand, Vec3 at, int arrowKind, Behaviour& target);

}  // namespace HeroesTutorial
