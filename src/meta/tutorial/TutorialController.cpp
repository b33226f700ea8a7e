#include "meta/tutorial/TutorialController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/input/UiPicking.h"
#include "engine/time/Time.h"
#include "engine/ui/UiPanel.h"
#include "meta/map/MapModule.h"
#include "meta/tutorial/TutorialSteps.h"
#include "services/MetaPanel.h"
#include "state/GameManager.h"

void TutorialController::SetArrow(int kind) {
    _tween.Kill();
    arrowKind_ = kind == 1 ? 1 : 0;
    GameObject* arrow = Arrow.Get();
    if (!arrow) return;
    const float side = arrowKind_ == 0 ? 1.0f : -1.0f;
    Transform& t = arrow->transform();
    t.localPosition = {side * kArrowRest, 0, 0};
    // The hand is drawn pointing right: on the right of its target it is mirrored.
    t.localScale = {arrowKind_ == 0 ? -1.0f : 1.0f, 1, 1};
    _tween = Tweens::MoveLocal(t, {side * kArrowNear, 0, 0}, kSwing)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo);
}

void TutorialController::Aim(int kind, Behaviour& target) {
    _target = &target;
    // In front of its screen whatever depth the screen opened at (a panel over a panel).
    Vec3 p = transform().position();
    const float front = target.transform().position().z - kInFront;
    if (p.z > front) transform().SetPosition({p.x, p.y, front});
    SetArrow(kind);
    autoplayTime_ = 0;
    // The stage icons scroll with the landscape while the map's anchor rides on the camera: a
    // hand on a stage stays on it in the world.
    if (const TutorialSteps::Step* s = step(); s && (s->row == kRowStage1 || s->row == kRowStage2))
        transform().SetParent(nullptr, true);
    FitBox();
    Show(step() && !Covered());
}

void TutorialController::FitBox() {
    ClickArea* box = _box.Get();
    if (!box) return;
    box->size = kDefaultBox;
    box->offset = {0, 0};
    if (pointerOnly_) return;
    const bool was = box->interactable;
    box->interactable = false;  // what lies under the hand, not the hand itself
    const Vec3 at = transform().position();
    const ClickArea* under = UiPicking::AreaAt(at);
    box->interactable = was;
    if (!under) return;
    const Vec3 scale = under->transform().lossyScale();
    const Vec2 size{std::abs(under->size.x * scale.x), std::abs(under->size.y * scale.y)};
    if (size.x > kLargestButton.x || size.y > kLargestButton.y) return;
    const Vec3 own = transform().lossyScale();
    const Vec3 centre = UiPicking::Centre(*under);
    box->size = {size.x / own.x, size.y / own.y};
    box->offset = {(centre.x - at.x) / own.x, (centre.y - at.y) / own.y};
}

const TutorialSteps::Step* TutorialController::step() const {
    Behaviour* target = _target.Get();
    if (!target) return nullptr;
    return TutorialSteps::Find(TutorialSteps::ScreenOf(*target), GameManager::Tutorial, arrowKind_);
}

void TutorialController::OnclickHandtutorial() {
    Behaviour* target = _target.Get();
    const TutorialSteps::Step* s = step();
    if (!target || !s) return;
    autoplayTime_ = 0;
    TutorialSteps::Perform(*s, *target);
}

bool TutorialController::Covered() const {
    const Behaviour* target = _target.Get();
    if (!target) return false;
    const float targetZ = target->transform().position().z;
    for (const auto& obj : Engine::Objects()) {
        if (obj->isDestroying() || !obj->activeInHierarchy()) continue;
        const MetaPanel* panel = obj->GetComponent<MetaPanel>();
        if (!panel || panel == target || panel->closing()) continue;
        // Panels open nearer the camera than the screen they cover.
        if (obj->transform().position().z < targetZ) return true;
    }
    return false;
}

void TutorialController::Show(bool on) {
    if (shown_ == on) return;
    shown_ = on;
    if (GameObject* a = Arrow.Get()) a->SetActive(on);
    if (GameObject* r = Ring.Get()) r->SetActive(on);
    if (ClickArea* box = _box.Get()) box->interactable = on && !pointerOnly_;
    autoplayTime_ = 0;
}

void TutorialController::SetPointerOnly(bool on) {
    pointerOnly_ = on;
    FitBox();
    if (ClickArea* box = _box.Get()) box->interactable = shown_ && !pointerOnly_;
}

void TutorialController::Update() {
    // A hand the steps do not know (the hero screen places one before its step) points at
    // nothing and would do nothing: it stays out of sight.
    Show(step() && !Covered());
    if (!MapModule::Autoplay() || !shown_) return;
    Behaviour* target = _target.Get();
    // A player reads a panel once it stands still.
    if (const auto* panel = dynamic_cast<const MetaPanel*>(target))
        if (const GameObject* body = panel->board.Get(); body && UiPanel::IsMoving(*body)) return;
    const TutorialSteps::Step* s = step();
    if (!target || !s || !TutorialSteps::Ready(*s, *target)) {
        autoplayTime_ = 0;
        return;
    }
    autoplayTime_ += Time::deltaTime;
    if (autoplayTime_ >= kAutoplayDelay) OnclickHandtutorial();
}
