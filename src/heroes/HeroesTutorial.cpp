#include "heroes/HeroesTutorial.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "services/MetaPanel.h"

namespace HeroesTutorial {
namespace {
// The function-local static is built on first use, so a hook can be installed at any point of
// startup.
RetargetHook& Hook() {
    static RetargetHook hook;
    return hook;
}
}  // namespace

void SetRetargetHook(RetargetHook hook) {
    Hook() = std::move(hook);
}

void MoveHand(GameObject* hand, Vec3 at, int arrowKind, Behaviour& target) {
    if (!hand) return;
    // Only x and y come from the target; the depth is fixed.
    hand->transform().SetPosition({at.x, at.y, MetaPanel::kTutorialZ});
    if (const RetargetHook& hook = Hook()) hook(*hand, arrowKind, target);
}

}  // namespace HeroesTutorial
