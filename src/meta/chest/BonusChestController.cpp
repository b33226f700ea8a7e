/*
 * Plays the chest's opening and lays out rewards that were already granted. Start and each paid
 * redraw call CompleteAnimChest; the end of "attack" reaches AnimComplete, which picks the single
 * or the ten-fold reveal from numberItem. The draw-again button and the tap area are off from the
 * start of an opening until its last reward is out, so neither can cut a reveal short. SetDraw has
 * to run before the reveal, which reads rewards_.
 */
#include "meta/chest/BonusChestController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/NumberText.h"
#include "meta/chest/ItemBonus.h"
#include "meta/chest/SystemChestController.h"
#include "services/AudioController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {
constexpr const char* kOpen = "attack";
constexpr const char* kOpenLoop = "attack2";
constexpr Vec3 kTutorialHandAt{0, -0.3f, -2};
}  // namespace

void BonusChestController::SetDraw(std::vector<ChestRules::ChestReward> rewards, bool tutorialDraw) {
    rewards_ = std::move(rewards);
    tutorialDraw_ = tutorialDraw;
}

// Column i % 5 and row i / 5, centred on Point: reward 7 is column 2 of the lower row, at x = 2 *
// 1.5 - 3 = 0, y = -0.9.
Vec3 BonusChestController::TenDrawPosition(int i) {
    return {static_cast<float>(i % 5) * 1.5f - 3.0f, i < 5 ? 0.9f : -0.9f, 0};
}

void BonusChestController::Start() {
    OpenBoard();
    SetPointArea(false);
    if (GameObject* b = Btn.Get()) b->SetActive(false);
    if (SkeletonAnimation* s = skeletonChest.Get()) {
        // The listener holds a Ref and tests it, so a completion that arrives after the view is
        // gone does nothing.
        Ref<BonusChestController> self(this);
        s->AddCompleteListener(
            [self](const TrackEntry& e) {
                if (self) self->AnimComplete(e);
            },
            this);
    }
    CompleteAnimChest();
}

void BonusChestController::CompleteAnimChest() {
    SkeletonAnimation* s = skeletonChest.Get();
    if (!s || !s->valid()) {
        // Without the chest's animation the rewards still come out.
        AnimComplete(TrackEntry{.animationName = kOpen});
        return;
    }
    // On a redraw the track is still in "attack2", so the burst plays again; one already playing
    // is not restarted.
    if (s->CurrentName(0) != kOpen) s->SetAnimation(0, kOpen, false);
}

void BonusChestController::AnimComplete(const TrackEntry& entry) {
    // The end of a loop pass must not reveal the rewards a second time.
    if (entry.animationName == kOpenLoop) return;
    if (SkeletonAnimation* s = skeletonChest.Get(); s && s->valid())
        s->SetAnimationIfDifferent(0, kOpenLoop, true);
    if (numberItem == ChestRules::kDrawOne)
        InstanceItemOne();
    else
        StartCoroutine(InstanceItemBonusSLL());
}

GameObject* BonusChestController::Reveal(int i, Vec3 at) {
    // A draw with fewer rewards than the reveal asks for leaves the remaining places empty.
    if (i >= static_cast<int>(rewards_.size())) return nullptr;
    GameObject* obj = Resources::Instantiate(kReward, Point.Get());
    if (!obj) return nullptr;
    obj->name = "Reward" + std::to_string(i);
    obj->transform().localPosition = at;
    if (auto* r = obj->GetComponent<ItemBonus>()) r->reward = rewards_[static_cast<size_t>(i)];
    randomType = rewards_[static_cast<size_t>(i)].type;
    randomColor = rewards_[static_cast<size_t>(i)].color;
    itemBN = obj;
    // Remembered so that OnclickBtn can clear the icons before the next draw.
    shown_.emplace_back(obj);
    return obj;
}

void BonusChestController::ShowBtn(int n) {
    if (GameObject* b = Btn.Get()) b->SetActive(true);
    // n indexes the price table; both callers pass kDrawOne or kDrawTen, which keeps it in range.
    if (TextMesh* t = textMeshPrice.Get())
        t->text = NumberText::Count(ChestRules::price[static_cast<size_t>(n)]);
    if (TextMesh* t = textMeshBtn.Get()) t->text = n == ChestRules::kDrawOne ? "One Time" : "Ten Times";
}

void BonusChestController::InstanceItemOne() {
    ShowBtn(ChestRules::kDrawOne);
    if (tutorialDraw_) {
        // Cleared first, so a later draw in the same view places no second hand.
        tutorialDraw_ = false;
        tutorialClose();
    }
    Reveal(0, {0, 0, 0});
    SetPointArea(true);
}

Routine BonusChestController::InstanceItemBonusSLL() {
    for (int i = 0; i < ChestRules::kDrawCount[ChestRules::kDrawTen]; ++i) {
        // The wait also precedes the first reward, so ten rewards take 10 * 0.15 = 1.5 s.
        co_await WaitSeconds(kRevealStep);
        Reveal(i, TenDrawPosition(i));
    }
    ShowBtn(ChestRules::kDrawTen);
    SetPointArea(true);
}

void BonusChestController::SetPointArea(bool enabled) {
    GameObject* p = Point.Get();
    if (!p) return;
    if (auto* area = p->GetComponent<ClickArea>()) area->SetEnabled(enabled);
    if (Transform* hint = p->transform().Find("Hint")) hint->gameObject().SetActive(enabled);
}

void BonusChestController::OnclickBtn() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    // The new draw is paid and granted here, before the old icons go. A refusal shows the notice
    // and closes the view with nothing taken.
    auto again = ChestRules::DrawAgain(Progress::Live(), numberItem);
    if (!again) {
        ShowNotifice(ChestRules::kRefusalNotice);
        CloseNow();
        return;
    }
    for (const Ref<GameObject>& r : shown_)
        if (GameObject* g = r.Get()) Destroy(g);
    shown_.clear();
    rewards_ = std::move(*again);
    if (GameObject* b = Btn.Get()) b->SetActive(false);
    SetPointArea(false);
    CompleteAnimChest();
}

void BonusChestController::OnclickOK() {
    if (closing()) return;
    // At this step the opener's tutorial moves on through its own tutorialClose, and the hand
    // placed here is removed.
    if (GameManager::Tutorial == ChestRules::kTutorialChestDone) {
        if (SystemChestController* panel = systemChest.Get()) panel->tutorialClose();
        if (GameObject* t = _tutorial.Get()) Destroy(t);
        _tutorial.Reset();
    }
    CloseNow();
}

// Places the hand and closes nothing; the Ref is kept for OnclickOK to destroy.
void BonusChestController::tutorialClose() {
    _tutorial = PlaceTutorialHand(&gameObject(), kTutorialHandAt, 0, *this);
}
