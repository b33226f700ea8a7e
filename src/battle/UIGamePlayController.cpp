/*
 * Drives one battle from reset to result. Start clears the state that GameManager keeps between
 * battles and either starts the enemies at once or waits for the totem panel, whose choice comes
 * back through AfterSelectTotem; both ways lead to CompleteTotem, which starts the spawner. During
 * the fight MP comes in through AddMP and goes out through checkUseSkill, with SetClipMP capping
 * and drawing it, while coins go through ShowCoinStage. WinStage and Lose share the ended_ flag,
 * so the first of them starts the one result sequence that opens a panel, saves and raises the
 * battle-end event.
 */
#include "battle/UIGamePlayController.h"

#include <string>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/BattleServices.h"
#include "battle/CastleController.h"
#include "battle/SpawnEnemyController.h"
#include "battle/SystemPauseController.h"
#include "battle/SystemStartController.h"
#include "battle/SystemWinController.h"
#include "battle/TextMeshController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "battle/heroes/HeroFormulas.h"
#include "battle/heroes/HeroPassives.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/ui/NumberText.h"
#include "services/IndexController.h"
#include "state/Counter.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

bool UIGamePlayController::isAuto = true;
int UIGamePlayController::countAds = 0;

// ---- Set-up ------------------------------------------------------------------------------------

void UIGamePlayController::Start() {
    // These values are static and outlive the scene, so they may still hold the last battle's.
    // They are reset before SetTotemWhenStart, which can start the spawner within this same call.
    GameManager::coinInStage = 0;
    GameManager::diamondInStage = 0;
    GameManager::idTotem = GameManager::kNoTotem;
    GameManager::AllEnemy.clear();
    GameManager::isStop = false;
    GameManager::idItemDrop.clear();
    GameManager::SoulDrop.fill(0);
    BattleReport::BeginBattle();

    crrStage = GameManager::stage;
    countMP = maxMP;
    energyPassivePercent = HeroPassives::EnergyPercent();
    SetClipMP();
    // countT starts at 0, so this sets normal speed and clears a 2 or a 0 that an earlier battle
    // left in the static Time::timeScale.
    SetTimeScale();
    SetTotemWhenStart();
    SetMusicGamePlay();
    if (AudioSource* music = MusicGamePlay.Get()) music->Play();
    if (GameManager::Tutorial == 0)
        tutorial1();
    else if (GameManager::Tutorial == 2) {
        if (GameObject* b = btnPause.Get()) b->SetActive(false);
    }
    if (SpriteRenderer* s = spriteAuto.Get()) s->SetSprite(isAuto ? "AutoOn" : "AutoOff");
    BattleAds::RequestInterstitial();
    // The castle set itself up first (it is older in the scene).
    if (CastleController* c = castle.Get()) BattleReport::SetCastle(c->currentHealthHouse, c->healthMaxHouse);
}

GameObject* UIGamePlayController::OpenPanel(const std::string& resource) {
    GameObject* panel = Resources::Instantiate(resource, pointMid.Get());
    if (panel) panel->transform().localPosition = {0, 0, 0};
    return panel;
}

void UIGamePlayController::SetTotemWhenStart() {
    // No choice is offered here: idTotem stays kNoTotem and the enemies start at once. Among
    // normal stages, index 6 is the last without the panel and 7 the first with it.
    if (crrStage < 7 || crrStage == GameManager::kGoblinMineStage || GameManager::isDragon) {
        CompleteTotem();
        return;
    }
    if (GameObject* panel = OpenPanel("UIGamePlay/systemStart"))
        if (auto* start = panel->GetComponentInChildren<SystemStartController>(true))
            start->_UIGamePlay = &gameObject();
}

void UIGamePlayController::SetMusicGamePlay() {
    // Anything but 1 in key_sound mutes the music. SetTimeScale calls this too, so a changed
    // setting is picked up on the next speed change.
    if (AudioSource* music = MusicGamePlay.Get()) music->mute = GameManager::key_sound != 1;
}

void UIGamePlayController::tutorial1() {
    if (GameObject* b = btnPause.Get()) b->SetActive(false);
    // The tutorial overlay belongs to the tutorial's module; a battle started on its own has none.
    if (!Resources::Exists("Tutorial")) return;
    GameObject* t = Resources::Instantiate("Tutorial", pointMid.Get());
    if (!t) return;
    _tutorial = t;
    const Vec3 anchor = pointSkillWin ? pointSkillWin->transform().position() : Vec3{};
    t->transform().SetPosition({anchor.x, anchor.y, -2});
    if (const auto& hook = BattleModule::GetTutorialHook()) hook(*t, *this);
}

// Runs after each paid skill and at the end of the battle; the reset reference makes a later call
// find nothing to destroy.
void UIGamePlayController::DestroyTutorial() {
    if (GameObject* t = _tutorial.Get()) Destroy(t);
    _tutorial.Reset();
}

// ---- Totem -------------------------------------------------------------------------------------

void UIGamePlayController::AfterSelectTotem() {
    // The choice must already be in GameManager::idTotem. The fight starts when the totem reaches
    // its place after 1 second, or at once if there is no totem sprite.
    const int id = GameManager::idTotem;
    if (SpriteRenderer* s = totem.Get()) {
        if (id >= 0 && id < GameManager::kTotemCount) s->SetSprite(GameManager::nameSpriteTotem[id]);
        GameObject& obj = s->gameObject();
        obj.SetActive(true);
        Ref<UIGamePlayController> self(this);
        Tweens::MoveLocal(obj.transform(), {0.6f, -2.4f, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([self] {
            if (self) self->CompleteTotem();
        });
        Tweens::Scale(obj.transform(), {0.5f, 0.5f, 0.5f}, 1.0f).SetEase(Ease::Linear);
        Tweens::Rotate(obj.transform(), {0, 360, 0}, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(2, LoopType::Restart);
    } else {
        CompleteTotem();
    }
    // Totems 0 and 2 have no castle or hero values to recompute here, so they fall to default;
    // AddMP hands the totem to MPGain on each gain.
    switch (id) {
        case 1:
            SetAttackSpeedTotem();
            break;
        case 3:
            SetAttackTotem();
            break;
        case 4:
            SetArmorTotem();
            break;
        case 5:
            SetCritTotem();
            break;
        default:
            break;
    }
}

namespace {
template <typename F>
void ForEachHero(const std::array<Ref<GameObject>, 4>& heroes, F&& f) {
    for (int slot = 0; slot < 4; ++slot) {
        if (GameManager::allHeroBattle[slot] == -1) continue;
        if (GameObject* h = heroes[slot].Get())
            if (auto* hero = h->GetComponent<BattleHeroBase>()) f(*hero);
    }
}
}  // namespace

void UIGamePlayController::SetAttackSpeedTotem() {
    if (CastleController* c = castle.Get()) c->SetAttackSpeedAgain();
    ForEachHero(heroes, [](BattleHeroBase& h) { h.SetTimeHeroAgain(); });
}

void UIGamePlayController::SetAttackTotem() {
    if (CastleController* c = castle.Get()) c->SetAttackAgain();
    ForEachHero(heroes, [](BattleHeroBase& h) { h.SetDamageHeroAgain(); });
}

// Totems 4 and 5 act as their descriptions promise: castle armour; castle armour penetration
// and hero crit chance.
void UIGamePlayController::SetArmorTotem() {
    if (CastleController* c = castle.Get()) c->SetArmorAgain();
}

void UIGamePlayController::SetCritTotem() {
    if (CastleController* c = castle.Get()) c->SetCritAgain();
    ForEachHero(heroes, [](BattleHeroBase& h) { h.SetCritHeroAgain(); });
}

void UIGamePlayController::CompleteTotem() {
    if (SpawnEnemyController* s = spawnEnemy.Get()) s->StartSpawnEnemy();
}

// ---- Heroes and skills -------------------------------------------------------------------------

void UIGamePlayController::InstanceHeroes(int idHr, int idPos) {
    if (idPos < 0 || idPos >= 4) return;
    GameObject* hero = Resources::Instantiate("HeroesGamePlay/" + std::to_string(idHr));
    if (!hero) return;
    heroes[idPos] = hero;
    if (auto* h = hero->GetComponent<BattleHeroBase>()) h->_UIGamePlay = &gameObject();
    // Parented before the position is set, since the offsets are local to the castle. posXhero
    // serves as both y and z: slot 0 gets (0.7, 1.55, 1.55), slot 3 gets (0.7, -2.3, -2.3).
    if (CastleController* c = castle.Get()) hero->transform().SetParent(&c->transform(), false);
    hero->transform().localPosition = {0.7f, posXhero[idPos], posXhero[idPos]};
    hero->transform().localScale = {1, 1, 1};
}

void UIGamePlayController::OnclickSkillHeroes(GameObject& uiitem) {
    // The index is the slot number that CardPrefab::Build stored on the tapped card.
    if (auto* index = uiitem.GetComponent<IndexController>()) checkUseSkill(index->index);
}

// id is a hero slot, not a hero id: allHeroBattle turns it into the hero, whose id then picks the
// cost. A refused cast costs nothing and just flashes the MP bar; an accepted one pays first, then
// starts the card and the hero's skill.
void UIGamePlayController::checkUseSkill(int id) {
    // An empty slot has no hero and no cost to read.
    if (id < 0 || id >= 4) return;
    const int hero = GameManager::allHeroBattle[id];
    if (hero < 0 || hero >= GameManager::kHeroCount) return;
    const int cost = MPAllHeroes[hero];
    if (!BattleRules::CanPay(countMP, cost)) {
        StartCoroutine(ChangeColorClip());
        return;
    }
    BattleSound::ButtonAll();
    countMP -= cost;
    SetClipMP();
    if (BattleHeroCardBase* card = heroCards[id].Get()) card->OnclickCard();
    if (GameObject* h = heroes[id].Get())
        if (auto* b = h->GetComponent<BattleHeroBase>()) b->UseSkill();
    DestroyTutorial();
}

Routine UIGamePlayController::ChangeColorClip() {
    if (SpriteRenderer* s = clipMP.Get()) s->color = {1, 0, 0, 1};
    co_await WaitSeconds(0.25f);
    if (SpriteRenderer* s = clipMP.Get()) s->color = {1, 1, 1, 1};
}

// ---- MP and coins ------------------------------------------------------------------------------

void UIGamePlayController::AddMP(int number) {
    // The totem's share is added first, so the passive's percentage is taken from that result. The
    // floating number shows the whole gain even when the pool cannot hold it: at 5 below maxMP, a
    // gain of 20 shows 20 but adds 5.
    number = BattleRules::MPGain(number, GameManager::idTotem);
    number = HeroFormulas::AddPercent(number, energyPassivePercent);  // Eilfyra's passive
    const Vec3 at = clipMP ? clipMP->transform().position() : transform().position();
    if (GameObject* g = Resources::Instantiate(textMP, at))
        if (auto* t = g->GetComponentInChildren<TextMeshController>()) t->numberTextMesh = number;
    countMP += number;
    SetClipMP();
}

// Draws the bar and also enforces the upper limit, so it must follow each change of countMP. The
// clip window slides left by the missing share: full gives 0, half -0.5, empty -1. The cast to
// float keeps the division from being cut to whole numbers.
void UIGamePlayController::SetClipMP() {
    SpriteRenderer* s = clipMP.Get();
    if (countMP < maxMP) {
        if (s) s->clip = {static_cast<float>(countMP) / maxMP - 1.0f, 0, 1, 1};
    } else {
        countMP = maxMP;
        if (s) s->clip = {0, 0, 1, 1};
    }
}

void UIGamePlayController::SetSize(int value) {
    _size = value;
    if (TextMesh* t = textMeshCoinStage.Get()) t->text = NumberText::Count(value);
}

void UIGamePlayController::ShowCoinStage(int coin) {
    // Finishing the running count first puts the counter on the previous total, from which the new
    // count begins. At 100, a gain of 20 counts towards 120; 5 more during that count jumps to 120
    // and then counts to 125. coinInStage itself is raised at once.
    if (_tween.IsActive()) _tween.Complete();
    Counter::Add(GameManager::coinInStage, coin);
    Ref<UIGamePlayController> self(this);
    _tween = Tweens::Int(
                 *this, [self] { return self ? self->Size() : 0; },
                 [self](int v) {
                     if (self) self->SetSize(v);
                 },
                 GameManager::coinInStage, 0.25f)
                 .SetEase(Ease::Linear);
}

// ---- Buttons -----------------------------------------------------------------------------------

void UIGamePlayController::OnclickTimeScale() {
    BattleSound::ButtonAll();
    countT += 1;
    SetTimeScale();
}

void UIGamePlayController::SetTimeScale() {
    // Odd counts mean double speed: 0 is x1, 1 is x2, 2 is x1 again.
    const bool x2 = countT % 2 == 1;
    if (SpriteRenderer* s = spriteTimeScale.Get()) s->SetSprite(x2 ? "X2en" : "X1en");
    Time::timeScale = x2 ? 2.0f : 1.0f;
    SetMusicGamePlay();
}

void UIGamePlayController::ChangeAuto() {
    isAuto = !isAuto;
    if (SpriteRenderer* s = spriteAuto.Get()) s->SetSprite(isAuto ? "AutoOn" : "AutoOff");
}

void UIGamePlayController::PauseIfRunning() {
    // OnclickPause sets timeScale to 0 without testing for an open panel, so automatic callers
    // come through here to avoid a second one.
    if (ended_ || Time::timeScale == 0) return;
    OnclickPause();
}

void UIGamePlayController::OnApplicationPause(bool paused) {
    if (paused) PauseIfRunning();
}

void UIGamePlayController::OnclickPause() {
    BattleSound::ButtonAll();
    // countT keeps the chosen speed, so SetTimeScale can bring it back after the pause.
    Time::timeScale = 0;
    if (GameObject* panel = OpenPanel("UIGamePlay/systemPause"))
        if (auto* p = panel->GetComponentInChildren<SystemPauseController>(true))
            p->_UIGamePlay = &gameObject();
}

// ---- Forwarding --------------------------------------------------------------------------------

void UIGamePlayController::InstanceSheep(EnemyController& enemy, float _maxHP, float _curHpEnemy) {
    if (SpawnEnemyController* s = spawnEnemy.Get()) s->ShowSheep(enemy, _maxHP, _curHpEnemy);
}

void UIGamePlayController::BuffHPCastle() {
    if (CastleController* c = castle.Get()) c->BuffHPCastle();
}

// ---- End of the battle -------------------------------------------------------------------------

void UIGamePlayController::WinStage() {
    // A battle ends once: a castle falling after the last kill (or the other way round) does
    // not open a second result.
    if (ended_) return;
    ended_ = true;
    BattleReport::MarkEnd(BattleReport::Outcome::Won);
    DestroyTutorial();
    StartCoroutine(AfterWin());
}

Routine UIGamePlayController::AfterWin() {
    GameManager::isStop = true;
    co_await WaitSeconds(3.0f);
    BattleSound::Win();
    // Asked before WriteWinProgress below records this win; afterwards the stage would no longer
    // count as a first clear.
    const bool isFirst = BattleRules::IsFirstClear(crrStage);
    const int stars = castle ? castle->checkStar() : 0;
    BattleReport::SetStars(stars);
    if (GameObject* panel = OpenPanel("UIGamePlay/systemWin")) {
        if (auto* w = panel->GetComponentInChildren<SystemWinController>(true)) {
            w->curStage = crrStage;
            w->stars = stars;
            w->isFirst = isFirst;
        }
    }
    BattleRules::WriteWinProgress(crrStage, stars);
    SaveGameController::SaveAllGame();
    // Wins and losses share this counter, so each kind also advances the pacing of the other.
    countAds += 1;
    switch (BattleRules::AdAfterWin(countAds)) {
        case BattleRules::AdAfterBattle::RatePrompt:
            BattleAds::ShowRatePrompt();
            break;
        case BattleRules::AdAfterBattle::Interstitial:
            BattleAds::ShowInterstitialAd();
            break;
        default:
            break;
    }
    // The panel pays its bonuses in its own start step; the battle has ended once that ran.
    co_await NextFrame();
    BattleEvents::RaiseBattleEnd(BattleReport::Outcome::Won);
}

void UIGamePlayController::Lose() {
    if (ended_) return;
    ended_ = true;
    BattleReport::MarkEnd(BattleReport::Outcome::Lost);
    DestroyTutorial();
    StartCoroutine(AfterLose());
}

// Follows the steps of AfterWin without stars or stage progress. The save still runs, and no
// rating prompt is offered after a loss.
Routine UIGamePlayController::AfterLose() {
    GameManager::isStop = true;
    co_await WaitSeconds(3.0f);
    BattleSound::Lose();
    OpenPanel("UIGamePlay/systemLose");
    SaveGameController::SaveAllGame();
    countAds += 1;
    if (BattleRules::AdAfterLose(countAds) == BattleRules::AdAfterBattle::Interstitial)
        BattleAds::ShowInterstitialAd();
    co_await NextFrame();
    BattleEvents::RaiseBattleEnd(BattleReport::Outcome::Lost);
}
