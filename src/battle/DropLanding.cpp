/*
 * Schedules a landed drop's exit: after a pause it looks up the coin counter, then moves and
 * shrinks towards it, or is destroyed at once if there is no counter.
 */
#include "battle/DropLanding.h"

#include "battle/BattleTags.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace DropLanding {

void FlyToCounterLater(Behaviour& drop) {
    Ref<Behaviour> self(&drop);
    drop.Invoke("FlyToCounter", kShowSeconds, [self] {
        Behaviour* b = self.Get();
        if (!b) return;
        GameObject& obj = b->gameObject();
        const GameObject* target = GameObject::FindWithTag(BattleTags::kPosCoin);
        if (!target) {
            Destroy(&obj);
            return;
        }
        Tweens::Move(obj.transform(), target->transform().position(), kFlySeconds).SetEase(Ease::InQuad);
        Tweens::Scale(obj.transform(), 0.4f, kFlySeconds).SetEase(Ease::InQuad);
        // Uses the tweens' duration, so the drop goes as it arrives.
        Destroy(&obj, kFlySeconds);
    });
}

}  // namespace DropLanding
