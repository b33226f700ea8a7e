/*
 * Builds the tutorial hand: a root with the controller and its tap area, and a ring and an arrow
 * as children. No target is set here; until Aim() gives one, step() finds nothing and a tap has no
 * effect.
 */
#include "meta/tutorial/TutorialPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/tutorial/TutorialController.h"

namespace TutorialPrefabs {
namespace {
constexpr int kSortingOrder = 20;  // above the content of a panel at the same depth
}  // namespace

GameObject* Build() {
    GameObject* root = GameObject::Create(kResource);
    auto* hand = root->AddComponent<TutorialController>();

    auto* box = root->AddComponent<ClickArea>();
    box->size = TutorialController::kDefaultBox;
    Ref<TutorialController> self(hand);
    box->onClick = [self](GameObject&) {
        if (TutorialController* c = self.Get()) c->OnclickHandtutorial();
    };
    hand->_box = box;

    GameObject* ring = GameObject::Create("Ring", root);
    ring->AddComponent<SpriteRenderer>(kRingSprite)->sortingOrder = kSortingOrder;
    hand->Ring = ring;

    GameObject* arrow = GameObject::Create("Arrow", root);
    arrow->transform().localPosition = {TutorialController::kArrowRest, 0, -0.01f};
    // One above the ring, so the hand is drawn over it.
    arrow->AddComponent<SpriteRenderer>(kHandSprite)->sortingOrder = kSortingOrder + 1;
    hand->Arrow = arrow;
    // Must follow the Arrow assignment: SetArrow() returns before starting the swing when there is
    // no arrow.
    hand->SetArrow(0);
    return root;
}
}  // namespace TutorialPrefabs
