/*
 * Runs the result panel after a won battle, from payout to the next scene. The battle hub fills in
 * the stage, the stars and the first-clear flag; Start then trims the buttons, pays and shows the
 * rewards and begins the star animation. A watched video, reported by the ad callback or the
 * kWatchAds event, leads to DoubleGold. The three exit buttons share leaving_ and end in Leave,
 * which can set GameManager::stage for the next battle to read.
 */
#include "battle/SystemWinController.h"

#include <vector>

#include <string>

#include "battle/BattleModule.h"
#include "battle/BattleRules.h"
#include "battle/BattleServices.h"
#include "battle/ResultPanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScene.h"
#include "services/App.h"
#include "services/EventManager.h"
#include "state/Counter.h"
#include "state/GameManager.h"

namespace {
void Hide(const Ref<GameObject>& g) {
    if (GameObject* o = g.Get()) o->SetActive(false);
}
}  // namespace

void SystemWinController::Start() {
    if (GameObject* b = body.Get()) UiPanel::Open(*b);
    if (GameManager::Tutorial <= 3) {
        Hide(btnNext);
        Hide(btnReplay);
    }
    if (curStage == GameManager::kGoblinMineStage || GameManager::isDragon) Hide(btnReplay);
    if (curStage > 118) Hide(btnNext);
    // The ladder ends at step 99: there is no step after it to go on to.
    if (GameManager::isDragon && curStage >= 99) Hide(btnNext);
    // Runs after the hiding above, because it lays out just the buttons that are still active.
    CentreButtons();

    SetTextCoinAndDiamond();
    StartCoroutine(ShowStar());
    ShowDrops();

    Ref<SystemWinController> self(this);
    EventManager::RemoveListener(EventManager::kWatchAds, watchAdsListener_);
    watchAdsListener_ = EventManager::RegisterListener(EventManager::kWatchAds, [self](const EventParam&) {
        if (self) self->DoubleGold();
    });
    if (GameObject* w = btnWatchDouble.Get()) w->SetActive(BattleAds::IsRewardedAdReady());
}

void SystemWinController::CentreButtons() {
    GameObject* b = body.Get();
    if (!b) return;
    std::vector<Transform*> shown;
    for (const char* name : {"btnHome", "btnReplay", "btnNext"})
        if (Transform* t = b->transform().Find(name); t && t->gameObject().activeSelf()) shown.push_back(t);
    // The row is centred on x = 0: three buttons stand at -2, 0 and 2, two at -1 and 1, a single
    // one at 0.
    const float first = -kButtonSpacing * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        Vec3 at = shown[i]->localPosition;
        at.x = first + kButtonSpacing * static_cast<float>(i);
        shown[i]->localPosition = at;
    }
}

void SystemWinController::OnDestroy() {
    EventManager::RemoveListener(EventManager::kWatchAds, watchAdsListener_);
}

void SystemWinController::SetTextCoinAndDiamond() {
    ResultPanels::ShowText(textMeshCoinBonus.Get(), false);
    ResultPanels::ShowText(textMeshDiamondBonus.Get(), false);
    const ResultPanels::CoinBonus coins = ResultPanels::PayCoinBonus(textMeshCoinBonus.Get());
    percentGold = coins.percent;
    coinBonus = coins.coins;

    diamond = GameManager::diamondInStage;
    if (isFirst) {
        // The reward joins both the player's total and the local diamond count before
        // PayDiamondBonus is given that count, so the bonus call receives the reward too.
        // diamondInStage stays as it was.
        const int reward = BattleRules::FirstClearDiamonds(curStage);
        Counter::Add(GameManager::totalDiamond, reward);
        Counter::Add(diamond, reward);
    }
    diamonBonus = ResultPanels::PayDiamondBonus(diamond, textMeshDiamondBonus.Get());
    if (TextMesh* t = textMeshCoin.Get()) t->text = NumberText::Count(GameManager::coinInStage);
    if (TextMesh* t = textMeshDiamond.Get()) t->text = NumberText::Count(diamond);
    BattleReport::SetShownDiamonds(diamond);
}

// Each star waits 0.2 seconds after the one before but takes 0.5 to grow, so they overlap: three
// stars begin at 0.2, 0.4 and 0.6 and the last settles at 1.1. The limit of 3 is the size of
// StarsLight.
Routine SystemWinController::ShowStar() {
    for (int i = 0; i < stars && i < 3; ++i) {
        co_await WaitSeconds(0.2f);
        if (GameObject* s = StarsLight[static_cast<size_t>(i)].Get())
            Tweens::Scale(s->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
}

// count is the next free place in the row: items take the first ones, then each hero with souls
// takes one place, however many souls dropped.
void SystemWinController::ShowDrops() {
    if (!GameManager::idItemDrop.empty()) count = ResultPanels::PlaceItems(pointItem.Get(), count);
    for (int i = 0; i < GameManager::kHeroCount; ++i) {
        if (GameManager::SoulDrop[i] <= 0) continue;
        ResultPanels::PlaceSoul(pointItem.Get(), i, count);
        count += 1;
    }
}

void SystemWinController::SetSize(int value) {
    _size = value;
    if (TextMesh* t = textMeshCoin.Get()) t->text = NumberText::Count(value);
}

void SystemWinController::OnClickDoubleGold() {
    // Hidden before the video starts, so the button cannot be tapped again meanwhile.
    Hide(btnWatchDouble);
    Ref<SystemWinController> self(this);
    BattleAds::ShowRewardedAd([self](bool watched) {
        const bool vi = Services::Device().IsVietnamese();
        if (watched) {
            if (self) self->DoubleGold();
            Services::Alert().Show(App::kDisplayName, vi ? kGiftOkVi : kGiftOk);
        } else {
            Services::Alert().Show(App::kDisplayName, vi ? kGiftFailedVi : kGiftFailed);
        }
    });
}

// Pays coinInStage into the total once more and leaves coinInStage itself alone: with 150 coins
// the total gains 150 and the label ends at 300.
void SystemWinController::DoubleGold() {
    Counter::Add(GameManager::totalCoin, GameManager::coinInStage);
    const int doubled = Counter::Added(GameManager::coinInStage, GameManager::coinInStage);
    if (TextMesh* t = textMeshCoin.Get()) t->text = NumberText::Count(doubled);
    _sizeTween.Kill();
    Ref<SystemWinController> self(this);
    _sizeTween = Tweens::Int(
                     *this, [self] { return self ? self->Size() : 0; },
                     [self](int v) {
                         if (self) self->SetSize(v);
                     },
                     doubled, 3.0f)
                     .SetEase(Ease::Linear);
}

// scene is taken by value because the coroutine resumes after the caller's temporary string is
// gone. A negative nextStage leaves GameManager::stage unchanged.
Routine SystemWinController::Leave(std::string scene, int nextStage) {
    BattleSound::ButtonAll();
    co_await WaitSeconds(UiScene::kLoadDelay);
    if (nextStage >= 0) GameManager::stage = nextStage;
    SceneManager::LoadScene(scene);
}

void SystemWinController::OnclickNext() {
    if (leaving_) return;
    // Set before the delay in Leave, so a further tap on any of the three exit buttons does
    // nothing.
    leaving_ = true;
    StartCoroutine(Leave("LoadingGamePlay", curStage + 1));
}

void SystemWinController::OnclickReplay() {
    if (leaving_) return;
    leaving_ = true;
    StartCoroutine(Leave("LoadingGamePlay", curStage));
}

void SystemWinController::OnclickHome() {
    if (leaving_) return;
    leaving_ = true;
    StartCoroutine(Leave("LoadingSelectMap", -1));
}
