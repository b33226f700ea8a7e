#include "engine/ui/UiPanel.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/time/Time.h"

namespace UiPanel {

Tween Open(GameObject& body) {
    body.transform().localScale = {kClosedScale, kClosedScale, kClosedScale};
    return Tweens::Scale(body.transform(), 1.0f, kDuration)
        .SetEase(Ease::OutBack)
        .SetUnscaled(Time::timeScale == 0);
}

Tween Close(GameObject& panelRoot, GameObject& body, ClickArea* closeButton) {
    if (closeButton) closeButton->interactable = false;
    Ref<GameObject> root(&panelRoot);
    return Tweens::Scale(body.transform(), kClosedScale, kDuration)
        .SetEase(Ease::InBack)
        .SetUnscaled(Time::timeScale == 0)
        .OnComplete([root] {
            if (GameObject* g = root.Get()) Destroy(g);
        });
}

}  // namespace UiPanel
