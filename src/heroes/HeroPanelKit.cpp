/*
 * Finds the parent and the spot for a panel that opens in front of another one.
 */
#include "heroes/HeroPanelKit.h"

#include "engine/core/GameObject.h"

namespace HeroPanelKit {

GameObject* ParentOf(GameObject& panel) {
    Transform* p = panel.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

Vec3 Above(GameObject& panel) {
    return panel.transform().position() + Vec3{0, 0, -1};
}

}  // namespace HeroPanelKit
