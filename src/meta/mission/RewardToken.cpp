#include "meta/mission/RewardToken.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

// Fades the token out at the end of its life and then destroys it.
void RewardToken::Start() {
    if (SpriteRenderer* s = sprite.Get()) {
        Ref<SpriteRenderer> r(s);
        // The fade waits 1.2 - 0.4 = 0.8 seconds, so it ends just as the object is removed.
        Tweens::Fade(
            *s, [r] { return r ? r->color : Color::White(); },
            [r](Color c) {
                if (r) r->color = c;
            },
            0.0f, kFade)
            .SetDelay(kLife - kFade);
    }
    Destroy(&gameObject(), kLife);
}
