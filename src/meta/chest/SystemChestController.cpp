/*
 * Runs the banner carousel, the draws and the tutorial hand of the chest panel. ChangeBgHero arms
 * itself again after each turn, and idHr, the count of turns so far, decides which banner leaves,
 * enters or waits. A draw goes from OnclickOpen to checkChest, which hands the result of
 * ChestRules::OpenChest to a new reward view. _tutorial holds the one hand on screen, so the old
 * hand is destroyed before another is placed.
 */
#include "meta/chest/SystemChestController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "meta/chest/BonusChestController.h"
#include "meta/chest/ChestRules.h"
#include "meta/map/SelectMapController.h"
#include "services/AudioController.h"
#include "services/IndexController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {

// Moves a banner along x only and keeps its y and z. With an empty ref `done` is not called
// either.
void Slide(const Ref<GameObject>& banner, float x, std::function<void()> done = {}) {
    GameObject* b = banner.Get();
    if (!b) return;
    Vec3 to = b->transform().localPosition;
    to.x = x;
    Tween t =
        Tweens::MoveLocal(b->transform(), to, SystemChestController::kBannerSlide).SetEase(Ease::Linear);
    if (done) t.OnComplete(std::move(done));
}

// Shows only the part of a banner inside the window, so a banner sliding in or out never
// draws over the rest of the screen.
void ClipToWindow(const Ref<GameObject>& banner) {
    GameObject* b = banner.Get();
    if (!b) return;
    auto* sr = b->GetComponent<SpriteRenderer>();
    if (!sr) return;
    // The clip is a share of the sprite's width, from 0 to 1. Take a banner 5.6 wide at x = -2.8:
    // its left edge is at -5.6, so `from` is 2.8 / 5.6 = 0.5 and `to` is 1.5, clamped to 1. Only
    // the right half is drawn. At x = -7 both ends clamp to 1 and nothing is left.
    const float w = sr->LocalSize().x;
    // A sprite without a width would make the divisions below divide by zero.
    if (w <= 0) return;
    const float left = b->transform().localPosition.x - w / 2;
    const float from = std::clamp((-SystemChestController::kBannerWindow - left) / w, 0.0f, 1.0f);
    const float to = std::clamp((SystemChestController::kBannerWindow - left) / w, 0.0f, 1.0f);
    sr->clip = {from, 0, std::max(0.0f, to - from), 1};
}

}  // namespace

void SystemChestController::Start() {
    // The tutorial hand waits for the callback of OpenBoard, since its position is taken from a
    // button's place in the world, which should be the final one.
    OpenBoard([self = Ref<SystemChestController>(this)] {
        if (self) self->tutorial1();
    });
    Invoke("ChangeBgHero", kBannerPeriod, [this] { ChangeBgHero(); });
}

// Done each frame because the tweens move the banners between frames and the clip depends on where
// they are.
void SystemChestController::LateUpdate() {
    ClipToWindow(BGHero1);
    ClipToWindow(BGHero2);
    ClipToWindow(BGHero3);
}

// idHr starts at 0, so the first call makes it 1: banner 1 leaves and banner 2 enters. At 2,
// banner 2 gives way to 3; at 3 the remainder is 0 and banner 3 gives way to 1.
void SystemChestController::ChangeBgHero() {
    idHr += 1;
    const int a = idHr % 3;
    const Ref<GameObject>* out = a == 1 ? &BGHero1 : a == 2 ? &BGHero2 : &BGHero3;
    const Ref<GameObject>* in = a == 1 ? &BGHero2 : a == 2 ? &BGHero3 : &BGHero1;
    // SetPosBGHero reads idHr when the slide ends, so the slide (0.5 s) has to stay shorter than
    // the period (3 s), or it would work with the next turn's number.
    Slide(*out, kBannerOut, [self = Ref<SystemChestController>(this)] {
        if (self) self->SetPosBGHero();
    });
    Slide(*in, 0);
    if (GameObject* page = curPage.Get()) {
        Vec3 to = page->transform().localPosition;
        // The marker stands at 0 for banner 2, at 0.2 for banner 3 and at -0.2 for banner 1, the
        // one that is entering.
        to.x = a == 1 ? 0.0f : a == 2 ? 0.2f : -0.2f;
        Tweens::MoveLocal(page->transform(), to, kPageSlide).SetEase(Ease::Linear);
    }
    Invoke("ChangeBgHero", kBannerPeriod, [this] { ChangeBgHero(); });
}

// Puts the banner of the next turn at the right edge, ready to slide in. After turn 1 that is
// banner 3; banner 1, which has just left, stays at the left until turn 2 ends.
void SystemChestController::SetPosBGHero() {
    const int a = idHr % 3;
    const Ref<GameObject>& next = a == 1 ? BGHero3 : a == 2 ? BGHero1 : BGHero2;
    if (GameObject* b = next.Get()) b->transform().localPosition = {kBannerIn, 0, 0};
}

void SystemChestController::OnclickOpen(GameObject& button) {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    // A button without an IndexController counts as the single draw.
    const auto* index = button.GetComponent<IndexController>();
    checkChest(index ? index->index : ChestRules::kDrawOne);
}

void SystemChestController::checkChest(int idC) {
    // Read before OpenChest runs, so it tells the step in which the draw was made even if the step
    // moves on during it.
    const bool tutorialDraw =
        idC == ChestRules::kDrawOne && GameManager::Tutorial == ChestRules::kTutorialChest;
    if (auto draw = ChestRules::OpenChest(Progress::Live(), idC)) {
        GameObject* parent =
            gameObject().transform().parent() ? &gameObject().transform().parent()->gameObject() : nullptr;
        GameObject* view = Resources::Instantiate(kRewardView, parent);
        if (view) {
            // In front of this panel, so its shield takes the taps meant for the panel.
            view->transform().localPosition =
                transform().localPosition + Vec3{0, 0, BonusChestController::kInFront};
            if (auto* c = view->GetComponent<BonusChestController>()) {
                c->systemChest = this;
                c->numberItem = idC;
                c->SetDraw(std::move(*draw), tutorialDraw);
            }
        }
    } else {
        ShowNotifice(ChestRules::kRefusalNotice);
    }
    // The hand goes after a refused draw as well as after a successful one.
    DestroyTutorial();
}

void SystemChestController::tutorial1() {
    if (GameManager::Tutorial != ChestRules::kTutorialChest) return;
    if (GameObject* p = pointOneTime.Get())
        _tutorial = PlaceTutorialHand(&gameObject(), p->transform().position(), 0, *this);
}

void SystemChestController::tutorialClose() {
    DestroyTutorial();
    if (GameObject* p = pointClose.Get())
        _tutorial = PlaceTutorialHand(&gameObject(), p->transform().position(), 1, *this);
}

// The ref is reset too, so a second call finds nothing to destroy.
void SystemChestController::DestroyTutorial() {
    if (GameObject* t = _tutorial.Get()) Destroy(t);
    _tutorial.Reset();
}

void SystemChestController::OnclickClose() {
    // When CloseBoard refuses, the rest is skipped. Past this point the carousel is stopped, and
    // the map takes over the tutorial only if the chest step is done.
    if (!CloseBoard()) return;
    CancelInvoke("ChangeBgHero");
    if (GameManager::Tutorial == ChestRules::kTutorialChestDone) {
        DestroyTutorial();
        if (SelectMapController* map = _SelectMapCon.Get()) map->tutorial3();
    }
}

void SystemChestController::Delete() {
    Destroy(&gameObject());
}
