/*
 * Runs the opening and closing scale tweens of panels and answers whether they are still moving.
 * Open and Close register each tween with its body in one shared list, which IsMoving and
 * AnyMoving read. OpenPanelsSettled adds a search of the marked panels for other finite tweens.
 */
#include "engine/ui/UiPanel.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/time/Time.h"

namespace {

struct Motion {
    Ref<GameObject> body;
    Tween tween;
};

std::vector<Motion>& Motions() {
    static std::vector<Motion> m;
    return m;
}

// Finished or orphaned entries are purged only when a new one is added, so readers must test each
// entry again.
void Track(GameObject& body, Tween tween) {
    auto& m = Motions();
    m.erase(
        std::remove_if(m.begin(), m.end(), [](const Motion& x) { return !x.body || !x.tween.IsActive(); }),
        m.end());
    m.push_back({Ref<GameObject>(&body), tween});
}

// Checks the object and all its descendants. Endless loops do not count, or a panel with an idle
// animation would never settle.
bool SubtreeAnimating(const GameObject& g) {
    if (Tweens::HasFiniteTween(g)) return true;
    for (int i = 0; i < g.transform().childCount(); ++i)
        if (SubtreeAnimating(g.transform().GetChild(i)->gameObject())) return true;
    return false;
}

// Marks only the nearest prefab and stops, so an outer prefab is not listed as a panel; without
// one nothing is marked.
void MarkPanel(GameObject& body) {
    for (Transform* t = &body.transform(); t; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<PrefabInstance>()) {
            p->panel = true;
            return;
        }
}

}  // namespace

namespace UiPanel {

Tween Open(GameObject& body) {
    MarkPanel(body);
    // Set before the tween, which reads its start value only at its first update.
    body.transform().localScale = {kClosedScale, kClosedScale, kClosedScale};
    // The clock is chosen once, here: a panel opened in running time stands still if the game is
    // paused midway.
    Tween t = Tweens::Scale(body.transform(), 1.0f, kDuration)
                  .SetEase(Ease::OutBack)
                  .SetUnscaled(Time::timeScale == 0);
    Track(body, t);
    return t;
}

Tween Close(GameObject& panelRoot, GameObject& body, ClickArea* closeButton) {
    // Disabled before the motion starts, so the button cannot start a second close while the panel
    // shrinks.
    if (closeButton) closeButton->interactable = false;
    // The root may be gone before the tween completes, hence the Ref. Killing the returned tween
    // skips the callback and leaves the root in place.
    Ref<GameObject> root(&panelRoot);
    Tween t = Tweens::Scale(body.transform(), kClosedScale, kDuration)
                  .SetEase(Ease::InBack)
                  .SetUnscaled(Time::timeScale == 0)
                  .OnComplete([root] {
                      if (GameObject* g = root.Get()) Destroy(g);
                  });
    Track(body, t);
    return t;
}

bool IsMoving(const GameObject& object) {
    for (const Motion& m : Motions()) {
        const GameObject* body = m.body.Get();
        if (!body || !m.tween.IsActive()) continue;
        for (const Transform* t = &object.transform(); t; t = t->parent())
            if (&t->gameObject() == body) return true;
    }
    return false;
}

bool AnyMoving() {
    return std::any_of(Motions().begin(), Motions().end(),
                       [](const Motion& m) { return m.body && m.tween.IsActive(); });
}

bool OpenPanelsSettled() {
    if (AnyMoving()) return false;
    for (const auto& owned : Engine::Objects()) {
        const GameObject& g = *owned;
        if (!g.activeInHierarchy() || g.isDestroying()) continue;
        const auto* p = g.GetComponent<PrefabInstance>();
        if (p && p->panel && SubtreeAnimating(g)) return false;
    }
    return true;
}

}  // namespace UiPanel
