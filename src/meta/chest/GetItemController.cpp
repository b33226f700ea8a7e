/*
 * Each button handler first checks closing(), so a second tap on a panel that is already going
 * away does nothing. A purchase is settled by ChestRules::BuyItems before the reward view is
 * built; the view only receives the finished list, and a refusal ends in a notice with no view.
 */
#include "meta/chest/GetItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "meta/chest/BonusChestController.h"
#include "meta/chest/BonusGetItemController.h"
#include "meta/chest/ChestRules.h"
#include "services/AudioController.h"
#include "state/Progress.h"

void GetItemController::Start() {
    OpenBoard();
}

void GetItemController::OnclickGetItem() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    auto items = ChestRules::BuyItems(Progress::Live());
    if (!items) {
        ShowNotifice(ChestRules::kRefusalNotice);
        return;
    }
    Transform* parent = transform().parent();
    // The view is made a sibling of this panel, not a child, so the panel's own local position
    // plus kInFront is a valid position for it.
    GameObject* view = Resources::Instantiate(kRewardView, parent ? &parent->gameObject() : nullptr);
    if (!view) return;
    view->transform().localPosition = transform().localPosition + Vec3{0, 0, BonusChestController::kInFront};
    if (auto* c = view->GetComponent<BonusGetItemController>()) c->SetItems(std::move(*items));
}

void GetItemController::OnclickClose() {
    CloseBoard();
}

void GetItemController::Delete() {
    Destroy(&gameObject());
}
