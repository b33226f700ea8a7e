/*
 * Runs the hero detail panel, which shows one hero at a time, chosen by idHr. ShowHero redraws
 * everything and calls GetItem first, because the figures are computed from the equipment bonus it
 * stores. The button handlers let HeroRules decide and pay, then show a notice or redraw the parts
 * that changed and pass the change on to the roster. The tutorial hand placed after opening is
 * kept in _tutorial, so that later taps can move or remove it.
 */
#include "heroes/InfoHeroesController.h"

#include <algorithm>
#include <string>

#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/NumberText.h"
#include "heroes/HeroPanelKit.h"
#include "heroes/HeroesTutorial.h"
#include "heroes/SystemHeroesController.h"
#include "heroes/UpgradeSkillController.h"
#include "services/AudioController.h"
#include "services/ButtonLook.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {
void ButtonSound() {
    AudioController::Play(&AudioController::SoundButtonAll);
}
void SetText(const Ref<TextMesh>& t, std::string text) {
    if (TextMesh* m = t.Get()) m->text = std::move(text);
}
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

void InfoHeroesController::Start() {
    // The callback holds a Ref and tests it, so nothing is called on a controller that is gone by
    // the time it runs.
    OpenBoard([self = Ref<InfoHeroesController>(this)] {
        if (self) self->SetTutorial();
    });
    ShowHero();
}

void InfoHeroesController::SetTutorial() {
    // From step 6 on no hand is placed. Steps 4 and 5 point at the upgrade and evolve buttons; an
    // earlier step, or a button that is not set, leaves the hand at the panel's own position.
    if (GameManager::Tutorial > 5) return;
    Vec3 at = transform().position();
    if (GameManager::Tutorial == 4 && btnUpgrade) at = btnUpgrade->transform().position();
    if (GameManager::Tutorial == 5 && btnEvovel) at = btnEvovel->transform().position();
    _tutorial = PlaceTutorialHand(&gameObject(), at, 0, *this);
}

void InfoHeroesController::ShowHero() {
    GetItem();
    SetSkeletonHeroes();
    SetInfoHeroes();
    if (HeroRules::IsOwned(Progress::Live(), idHr))
        SettextInfo();
    else
        SettextWhenHeroesLock();
}

void InfoHeroesController::OnclickBack() {
    ButtonSound();
    // Stepping back from hero 0 wraps to the last one, 10; the <= also brings a negative index
    // back into range.
    idHr = idHr <= 0 ? GameManager::kHeroCount - 1 : idHr - 1;
    ShowHero();
}

void InfoHeroesController::OnclickNext() {
    ButtonSound();
    // The mirror of OnclickBack: hero 10 is followed by hero 0.
    idHr = idHr >= GameManager::kHeroCount - 1 ? 0 : idHr + 1;
    ShowHero();
}

// The bonus belongs to one hero, so it has to be fetched again whenever idHr changes.
void InfoHeroesController::GetItem() {
    const HeroFigures::Bonus b = HeroFigures::GetItem(idHr);
    AtkHeroes = b.AtkHeroes;
    ArmorPenetrationHeroes = b.ArmorPenetrationHeroes;
    CritHeroes = b.CritHeroes;
}

void InfoHeroesController::SetSkeletonHeroes() {
    SkeletonAnimation* s = skeletonHeroes.Get();
    if (!s) return;
    // The looping stand animation is started only if the hero's skeleton was initialised.
    if (s->Initialize(HeroContent::SkeletonHeroes(idHr))) s->SetAnimation(0, kStand, true);
}

void InfoHeroesController::SetInfoHeroes() {
    const int h = idHr;
    if (!HeroRules::IsHero(h)) return;
    SetpriceHero();
    if (SpriteRenderer* f = spriteFrame.Get()) f->SetSprite(HeroContent::CardFrame(h));
    if (SpriteRenderer* p = spriteHr.Get()) p->SetSprite(nameIconHr[h]);
    SetText(textMeshName, GameManager::nameHr[h]);
    SetSoulStones();
    for (int i = 0; i < 3; ++i) {
        // Locks are switched both ways here, since Back and Next reuse the same objects for heroes
        // with different star counts.
        Show(lockSkills[i], !HeroRules::SkillUnlocked(Progress::Live(), h, i));
        if (SpriteRenderer* icon = spriteSkills[i].Get()) icon->SetSprite(GameManager::nameSpriteSkill[h][i]);
    }
    const int s = HeroRules::Stars(Progress::Live(), h);
    for (int i = 0; i < 5; ++i)
        if (SpriteRenderer* star = stars[i].Get())
            star->SetSprite(i < s ? HeroContent::kStarOn : HeroContent::kStarOff);
}

void InfoHeroesController::SetpriceHero() {
    const std::optional<int> next =
        HeroRules::LevelUpPrice(Progress::Live(), ReadDataController::Service(), idHr);
    const bool max = HeroRules::IsHero(idHr) && GameManager::levelHero[idHr] >= HeroRules::kMaxLevel;
    // Without a next level the price is 0; at the top level the text reads "Max" instead of that
    // number.
    price = next.value_or(0);
    SetText(textMeshprice, max ? "Max" : NumberText::Count(price));
    GameObject* button = btnUpgrade.Get();
    // Caption and coin are looked up by child name, so renaming them in the button's builder would
    // leave these pointers null.
    Transform* caption = button ? button->transform().Find("Caption") : nullptr;
    Transform* coin = button ? button->transform().Find("CoinIcon") : nullptr;
    GameObject* priceText = textMeshprice ? &textMeshprice->gameObject() : nullptr;
    GameObject* captionObj = caption ? &caption->gameObject() : nullptr;
    GameObject* coinObj = coin ? &coin->gameObject() : nullptr;
    // One of three looks is chosen: finished at the top level, locked for a hero not owned,
    // otherwise ready with the upgrade sprite. The same caption, coin and price objects are passed
    // again for the ready look, as the panel may have shown a finished or locked hero before.
    if (max)
        ButtonLook::Finished(button, "Max", {captionObj, coinObj, priceText});
    else if (!HeroRules::IsOwned(Progress::Live(), idHr))
        ButtonLook::Locked(button, {coinObj, priceText});
    else
        ButtonLook::Ready(button, kSpriteUpgrade, {}, {captionObj, coinObj, priceText});
}

void InfoHeroesController::SetSoulStones() {
    if (!HeroRules::IsHero(idHr)) return;
    const int count = GameManager::soulStone[idHr];
    float fraction = 1;
    if (GameManager::levelStarHero[idHr] < HeroRules::kMaxStars) {
        priceStone = HeroRules::PriceStone(Progress::Live(), idHr);
        SetText(textMeshSoulStone, NumberText::Count(count) + "/" + NumberText::Count(priceStone));
        // The bar shows the share of the next star's price already collected: 21 of 70 stones give
        // 0.3, and 90 of 70 are held at 1. A price of 0 counts as full, which also avoids dividing
        // by zero.
        fraction = priceStone > 0
                       ? std::clamp(static_cast<float>(count) / static_cast<float>(priceStone), 0.0f, 1.0f)
                       : 1.0f;
    } else {
        // At five stars there is no price to compare with, so the count stands alone and the bar
        // keeps its full fraction of 1.
        priceStone = 0;
        SetText(textMeshSoulStone, NumberText::Count(count));
    }
    if (SpriteRenderer* bar = clipStone.Get()) bar->clip = {0, 0, fraction, 1};
}

void InfoHeroesController::ShowFigures(const HeroFigures::Figures& f) {
    atkHr = f.atkHr;
    atkSpeed = f.atkSpeed;
    crit = f.crit;
    arp = f.arp;
    atkHrNext = f.atkHrNext;
    critNext = f.critNext;
    arpNext = f.arpNext;
    SetText(textMeshInfo[0], NumberText::Whole(atkHr));
    SetText(textMeshInfo[1], NumberText::Decimal(atkSpeed));
    SetText(textMeshInfo[2], NumberText::Decimal(crit));
    SetText(textMeshInfo[3], NumberText::Decimal(arp));
    for (const Ref<TextMesh>& t : textMeshInfoNext)
        if (TextMesh* m = t.Get()) m->gameObject().SetActive(f.hasNext);
    // The next-level texts have just been hidden, so they are not filled.
    if (!f.hasNext) return;
    SetText(textMeshInfoNext[0], "+" + NumberText::Whole(atkHrNext));
    // Figures carries no next value for the attack interval, hence the fixed text.
    SetText(textMeshInfoNext[1], "+0");
    SetText(textMeshInfoNext[2], "+" + NumberText::Decimal(critNext));
    SetText(textMeshInfoNext[3], "+" + NumberText::Decimal(arpNext));
}

void InfoHeroesController::SettextInfo() {
    Show(LockHeroes, false);
    Show(allSkill, true);
    SetText(textMeshLevel, "Lv: " + std::to_string(GameManager::levelHero[idHr]));
    // The braces fill Bonus in its declaration order: attack, armour penetration, crit. All three
    // are floats, so swapping two would compile and show wrong figures.
    ShowFigures(HeroFigures::SettextInfo(idHr, {AtkHeroes, ArmorPenetrationHeroes, CritHeroes}));
}

void InfoHeroesController::SettextWhenHeroesLock() {
    Show(LockHeroes, true);
    Show(allSkill, false);
    SetText(textMeshLevel, "Lv: 1");
    // The stored equipment bonus is not passed on, so items worn by a locked hero do not show in
    // its figures.
    ShowFigures(HeroFigures::SettextWhenHeroesLock(idHr));
}

// Redraws level and figures with the bonus already stored; after a change of equipment GetItem
// must run first.
void InfoHeroesController::SettextAgain() {
    if (HeroRules::IsOwned(Progress::Live(), idHr))
        SettextInfo();
    else
        SettextWhenHeroesLock();
}

void InfoHeroesController::EffHero() {
    // The effect is placed 0.1 nearer the camera than the skeleton so that it draws in front of
    // it.
    if (SkeletonAnimation* s = skeletonHeroes.Get())
        Resources::Instantiate(kEffHero, s->transform().position() + Vec3{0, 0, -0.1f});
}

void InfoHeroesController::OnclickUpgradeLevelHr() {
    ButtonSound();
    const HeroRules::LevelUpResult result =
        HeroRules::LevelUp(Progress::Live(), ReadDataController::Service(), idHr);
    // MissingPrice has no notice and is not a success, so it passes both branches and the panel
    // stays as it was.
    if (const std::optional<Notice> notice = HeroRules::NoticeFor(result)) {
        ShowNotifice(*notice);
    } else if (result == HeroRules::LevelUpResult::LevelledUp) {
        AudioController::Play(&AudioController::SoundSuccess);
        EffHero();
        SettextInfo();
        // The level has gone up by now, so this shows the cost of the following level, or the
        // finished look on reaching 100.
        SetpriceHero();
        if (SystemHeroesController* roster = systemHero.Get()) roster->SetHeroAgain(idHr);
    }
    if (GameManager::Tutorial == 5 && btnEvovel)
        HeroesTutorial::MoveHand(_tutorial.Get(), btnEvovel->transform().position(), 0, *this);
}

void InfoHeroesController::OnclickEvolve() {
    ButtonSound();
    const HeroRules::EvolveResult result = HeroRules::Evolve(Progress::Live(), idHr);
    switch (result) {
        case HeroRules::EvolveResult::Locked:
        case HeroRules::EvolveResult::NotEnoughStones:
            // Dereferencing is valid because NoticeFor returns a notice for both of these results;
            // another result added to this case needs one there too.
            ShowNotifice(*HeroRules::NoticeFor(result));
            break;
        case HeroRules::EvolveResult::Evolved:
            AudioController::Play(&AudioController::SoundSuccess);
            EffHero();
            // A new star can change the frame, the star row, the skill locks and the stone price,
            // so the whole upper part is redrawn. The figures follow, since they depend on stars
            // as well.
            SetInfoHeroes();
            SettextInfo();
            if (SystemHeroesController* roster = systemHero.Get()) roster->SetHeroAgain(idHr);
            break;
        case HeroRules::EvolveResult::StonesToDiamonds:
            AudioController::Play(&AudioController::SoundDiamond);
            // Only the stone count of this hero has changed, so the rest of the panel is left
            // alone.
            SetSoulStones();
            break;
    }
    if (GameManager::Tutorial == 6 && btnclose)
        HeroesTutorial::MoveHand(_tutorial.Get(), btnclose->transform().position(), 0, *this);
}

void InfoHeroesController::OnclickUpgradeSkill() {
    ButtonSound();
    // The skill panel becomes a sibling of this one, under the same parent, and not its child.
    GameObject* panel = Resources::Instantiate(kUpgradeSkill, HeroPanelKit::Above(gameObject()),
                                               HeroPanelKit::ParentOf(gameObject()));
    if (!panel) return;
    if (auto* c = panel->GetComponent<UpgradeSkillController>()) {
        // The new panel gets a link back to this one and the hero on show at the moment of the
        // tap.
        c->_InfoHeroes = this;
        c->idHr = idHr;
    }
}

void InfoHeroesController::OnclickClose() {
    // A second tap while the panel is closing is ignored, so the sound, CloseBoard and the
    // tutorial step below run once per closing.
    if (closing()) return;
    ButtonSound();
    CloseBoard();
    // Step 6 is the one where the hand points at the close button: the roster is told that the
    // panel closed, and the hand is destroyed because its target is going away.
    if (GameManager::Tutorial == 6) {
        if (SystemHeroesController* roster = systemHero.Get()) roster->TutorialClose();
        if (GameObject* hand = _tutorial.Get()) Destroy(hand);
    }
}
