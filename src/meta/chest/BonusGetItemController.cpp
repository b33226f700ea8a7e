/*
 * Shows bought items coming out of an opening chest. Start plays "attack", its completion reaches
 * AnimComplete, and that starts one coroutine which places the items and then enables the tap that
 * closes the view. SetItems has to run before the reveal, which walks items_.
 */
#include "meta/chest/BonusGetItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "meta/chest/ItemGet.h"

namespace {
constexpr const char* kOpen = "attack";
constexpr const char* kOpenLoop = "attack2";

void SetArea(const Ref<GameObject>& point, bool enabled) {
    GameObject* p = point.Get();
    if (!p) return;
    if (auto* area = p->GetComponent<ClickArea>()) area->SetEnabled(enabled);
    if (Transform* hint = p->transform().Find("Hint")) hint->gameObject().SetActive(enabled);
}
}  // namespace

// Column i % 3, row i / 3: item 4 sits at x = 1 * 2 - 2 = 0 in the lower row, y = -0.9.
Vec3 BonusGetItemController::ItemPosition(int i) {
    return {static_cast<float>(i % 3) * 2.0f - 2.0f, i < 3 ? 0.9f : -0.9f, 0};
}

void BonusGetItemController::Start() {
    OpenBoard();
    SetArea(Point, false);
    if (SkeletonAnimation* s = skeletonChest.Get()) {
        Ref<BonusGetItemController> self(this);
        s->AddCompleteListener(
            [self](const TrackEntry& e) {
                if (self) self->AnimComplete(e);
            },
            this);
    }
    CompleteAnimChest();
}

void BonusGetItemController::CompleteAnimChest() {
    SkeletonAnimation* s = skeletonChest.Get();
    // Without a usable skeleton no completion would arrive, so a made-up "attack" entry starts the
    // reveal directly.
    if (!s || !s->valid()) {
        AnimComplete(TrackEntry{.animationName = kOpen});
        return;
    }
    if (s->CurrentName(0) != kOpen) s->SetAnimation(0, kOpen, false);
}

void BonusGetItemController::AnimComplete(const TrackEntry& entry) {
    // revealing_ is never reset: the view reveals once, whatever completions follow.
    if (entry.animationName == kOpenLoop || revealing_) return;
    revealing_ = true;
    if (SkeletonAnimation* s = skeletonChest.Get(); s && s->valid())
        s->SetAnimationIfDifferent(0, kOpenLoop, true);
    StartCoroutine(InstanceItemBonusSLL());
}

Routine BonusGetItemController::InstanceItemBonusSLL() {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        co_await WaitSeconds(kRevealStep);
        // Looked up after the wait, so no reference into items_ is held while the coroutine is
        // suspended.
        const ItemController& bought = items_[static_cast<size_t>(i)];
        randomType = bought.TypeOfItem;
        GameObject* obj = Resources::Instantiate(kItem, Point.Get());
        // An item that cannot be created is skipped; the others keep their own places because the
        // position depends on i.
        if (!obj) continue;
        obj->name = "Item" + std::to_string(i);
        obj->transform().localPosition = ItemPosition(i);
        if (auto* g = obj->GetComponent<ItemGet>()) {
            g->type = randomType;
            g->Item = bought;
        }
        item = obj;
    }
    SetArea(Point, true);
}

void BonusGetItemController::OnclickOK() {
    CloseNow();
}
