/*
 * Runs the team panel shown before a battle. A tap on a card or a slot is turned into a number
 * through its IndexController, HeroRules changes the saved team, and the slots and ticks are then
 * brought in line with it. The team itself lives in GameManager, so the panel keeps no copy. Pack
 * offers follow GameManager::key_Pack, which is watched each frame because a purchase can land
 * late. Once the start button is tapped, closing and a second start are ignored.
 */
#include "heroes/SystemBattleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/ui/UiScene.h"
#include "heroes/HeroRules.h"
#include "heroes/HeroesCardController.h"
#include "heroes/HeroesSelectedController.h"
#include "heroes/HeroesTutorial.h"
#include "services/AudioController.h"
#include "services/IndexController.h"
#include "services/store/SystemPackController.h"
#include "state/Progress.h"

namespace {
void ButtonSound() {
    AudioController::Play(&AudioController::SoundButtonAll);
}
// Gives -1 for an object without an index; both callers check the range before using the result as
// an array position.
int IndexOf(GameObject& item) {
    const auto* index = item.GetComponent<IndexController>();
    return index ? index->index : -1;
}
void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.Get()) g->SetActive(on);
}
}  // namespace

void SystemBattleController::Start() {
    OpenBoard([self = Ref<SystemBattleController>(this)] {
        if (self) self->SetTutorial();
    });
    checkPicked();
    SetPack();
}

void SystemBattleController::Update() {
    // A pack bought from its panel arrives later than the panel's own call to SetPack; its hero
    // can be picked at once.
    if (shownPacks_ == GameManager::key_Pack) return;
    // SetPack also copies key_Pack into shownPacks_, so the comparison above holds again on the
    // next frame and the cards are redrawn once per change.
    SetPack();
    for (const Ref<HeroesCardController>& card : cards)
        if (HeroesCardController* c = card.Get()) c->checkHeroes();
}

void SystemBattleController::OnclickPickHero(GameObject& item) {
    ButtonSound();
    CheckPickHero(IndexOf(item));
}

// PickHero decides whether the hero joins or leaves; this only mirrors the outcome. Any result
// other than Removed or Added leaves slots and ticks as they were.
void SystemBattleController::CheckPickHero(int idbtn) {
    if (!HeroRules::IsHero(idbtn)) return;
    const HeroRules::PickOutcome pick = HeroRules::PickHero(Progress::Live(), idbtn);
    if (pick.result == HeroRules::PickResult::Removed) {
        // The emptied slot has to be hidden here, since checkPicked skips empty slots and would
        // leave the old hero standing. An added hero's slot is shown by checkPicked.
        if (HeroesSelectedController* unit = UnitSelected[pick.slot].Get())
            unit->gameObject().SetActive(false);
        Show(imageTickUnit[idbtn], false);
    } else if (pick.result == HeroRules::PickResult::Added) {
        checkSound(idbtn);
        Show(imageTickUnit[idbtn], true);
    }
    checkPicked();
    if (GameManager::Tutorial == 0 || GameManager::Tutorial == 2)
        if (GameObject* at = pointBattle.Get())
            HeroesTutorial::MoveHand(_tutorial.Get(), at->transform().position(), 1, *this);
}

void SystemBattleController::OnclickHeroesSelected(GameObject& item) {
    ButtonSound();
    const int slot = IndexOf(item);
    if (slot < 0 || slot >= GameManager::kTeamSlots) return;
    const int h = HeroRules::UnpickSlot(Progress::Live(), slot);
    // The returned number is checked before it indexes the ticks, which covers a slot that held no
    // hero.
    if (HeroRules::IsHero(h)) Show(imageTickUnit[h], false);
    if (HeroesSelectedController* unit = UnitSelected[slot].Get()) unit->gameObject().SetActive(false);
}

void SystemBattleController::OnclickPackLunara() {
    ButtonSound();
    LoadResourcePack(kPackPanels[0]);
}

void SystemBattleController::OnclickPackMiss() {
    ButtonSound();
    LoadResourcePack(kPackPanels[1]);
}

// Opens the pack panel as a sibling of this one, or without a parent if this panel has none, so
// that their local positions can be compared.
void SystemBattleController::LoadResourcePack(const std::string& name) {
    GameObject* parent =
        gameObject().transform().parent() ? &gameObject().transform().parent()->gameObject() : nullptr;
    GameObject* pack = Resources::Instantiate(kPackPrefix + name, parent);
    if (!pack) return;
    // Centred like this panel and one unit in front of it, so the pack panel takes the taps.
    Vec3& p = pack->transform().localPosition;
    // With this panel at z -2 and the prefab at 0, the pack panel goes to -3.
    p = {0, 0, p.z + transform().localPosition.z - 1};
    if (auto* c = pack->GetComponent<SystemPackController>())
        c->SetPack = [self = Ref<SystemBattleController>(this)] {
            if (self) self->SetPack();
        };
}

void SystemBattleController::OnclickClose() {
    if (closing() || starting_) return;
    ButtonSound();
    CloseBoard();
}

void SystemBattleController::OnclickStart() {
    if (closing() || starting_) return;
    // Set before loading begins and not cleared again, so further taps cannot load the scene twice
    // or close the panel meanwhile.
    starting_ = true;
    UiScene::LoadAfterClick(*this, "LoadingGamePlay", ButtonSound);
}

void SystemBattleController::checkSound(int idHero) {
    if (AudioController* a = AudioController::Instance.Get()) a->SoundVoice(idHero);
}

void SystemBattleController::checkPicked() {
    for (int i = 0; i < GameManager::kTeamSlots; ++i) {
        const int h = GameManager::allHeroBattle[i];
        // -1 marks an empty slot.
        if (h == -1) continue;
        if (HeroesSelectedController* unit = UnitSelected[i].Get()) {
            unit->gameObject().SetActive(true);
            unit->SetHeroesSelected(h);
        }
        if (HeroRules::IsHero(h)) Show(imageTickUnit[h], true);
    }
}

// Counts the packs not yet bought (key_Pack below 1). With key_Pack {1, 0} the first offer is
// hidden, left is 1 and the second offer moves to x 0, the middle. With both bought, the body
// moves to kBoardWithoutPacks instead.
void SystemBattleController::SetPack() {
    shownPacks_ = GameManager::key_Pack;
    int left = 0;
    GameObject* lastLeft = nullptr;
    for (int j = 0; j < GameManager::kPacks; ++j) {
        GameObject* offer = Packs[j].Get();
        if (GameManager::key_Pack[j] < 1) {
            ++left;
            lastLeft = offer;
        } else if (offer) {
            offer->SetActive(false);
        }
    }
    if (left == 0) {
        if (GameObject* b = board.Get()) b->transform().localPosition = kBoardWithoutPacks;
    } else if (left == 1 && lastLeft) {
        lastLeft->transform().localPosition.x = 0;
    }
}

// Step 0 points at hero 1's card and step 2 at hero 2's; in other steps no hand appears.
void SystemBattleController::SetTutorial() {
    GameObject* at = nullptr;
    if (GameManager::Tutorial == 0)
        at = pointHero1.Get();
    else if (GameManager::Tutorial == 2)
        at = pointHero2.Get();
    if (!at) return;
    _tutorial = PlaceTutorialHand(&gameObject(), at->transform().position(), 0, *this);
}
