#include "heroes/HeroesTutorial.h"

#include <utility>

namespace HeroesTutorial {
namespace {
Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}
}  // namespace

void Install(Hooks hooks) {
    Installed() = std::move(hooks);
}

GameObject* CreateHand(GameObject& parent, Vec3 at, int arrowStyle, GameObject& target) {
    const Hooks& h = Installed();
    return h.createHand ? h.createHand(parent, Vec3{at.x, at.y, kHandDepth}, arrowStyle, target) : nullptr;
}

void MoveHand(GameObject* hand, Vec3 at, int arrowStyle) {
    const Hooks& h = Installed();
    if (hand && h.moveHand) h.moveHand(*hand, Vec3{at.x, at.y, kHandDepth}, arrowStyle);
}

}  // namespace HeroesTutorial
