/*
 * Starts one endless tween on its object, chosen once by typeMove, so a later change of that field
 * has no effect.
 */
#include "battle/RotateController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

void RotateController::Start() {
    Transform& t = transform();
    switch (typeMove) {
        case 0:
            // A whole turn ends in the orientation it began with, so the restart does not show;
            // 0.2 s a turn makes five turns a second.
            Tweens::Rotate(t, {0, 0, -360}, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
            break;
        case 1: {
            // The bob is measured from the position at start: 0.15 up in half a second, then back.
            Vec3 up = t.localPosition;
            up.y += 0.15f;
            Tweens::MoveLocal(t, up, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            break;
        }
        case 2:
            if (SpriteRenderer* s = gameObject().GetComponent<SpriteRenderer>()) {
                // Both callbacks hold a checked reference, so a tween step after the sprite is
                // gone touches nothing.
                Ref<SpriteRenderer> sr(s);
                Tweens::Fade(
                    *s, [sr] { return sr ? sr->color : Color::White(); },
                    [sr](Color c) {
                        if (sr) sr->color = c;
                    },
                    0.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo);
            }
            break;
        default:
            Tweens::Rotate(t, {0, 0, 360}, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
            break;
    }
}
