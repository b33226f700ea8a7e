/*
 * Shows the next step of the Dragon ladder on a panel, starts that step and resets the ladder for
 * diamonds. Start fills the label, the button and the price from GameManager and the live
 * Progress, and Update then keeps the price current. A start click sets leaving_, after which
 * further start and close clicks are ignored.
 */
#include "meta/map/SelectStageDragon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiScene.h"
#include "meta/map/MapRules.h"
#include "services/AudioController.h"
#include "services/DialogManager.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {
void ButtonSound() {
    AudioController::Play(&AudioController::SoundButtonAll);
}
}  // namespace

void SelectStageDragon::Start() {
    OpenBoard();
    // key_stageDragon counts from zero: 41 reads "Stage 42", while 100 reads "Max" and turns the
    // start button off.
    const bool open = GameManager::key_stageDragon < kLadderStages;
    if (TextMesh* t = textMeshLevel.Get())
        t->text = open ? "Stage " + std::to_string(GameManager::key_stageDragon + 1) : "Max";
    SetStartButton(open);
    Update();
}

void SelectStageDragon::Update() {
    if (TextMesh* t = txtCostReset.Get()) {
        std::string s = NumberText::Count(MapRules::DragonResetCost(Progress::Live()));
        // Assigns only when the price text differs, so an unchanged price leaves the mesh alone.
        if (t->text != s) t->text = std::move(s);
    }
}

void SelectStageDragon::SetStartButton(bool open) {
    GameObject* b = btnUpgrade.Get();
    if (!b) return;
    if (auto* s = b->GetComponent<SpriteRenderer>()) s->SetSprite(open ? "anniu" : "yilingbut");
    if (auto* a = b->GetComponent<ClickArea>()) a->SetEnabled(open);
}

void SelectStageDragon::OnclickStart() {
    if (leaving_ || closing()) return;
    leaving_ = true;
    // Both values are stored before the scene load is requested, so they are in place when the
    // next scene starts.
    GameManager::isDragon = true;
    GameManager::stage = GameManager::key_stageDragon;
    UiScene::LoadAfterClick(*this, "LoadingGamePlay", ButtonSound);
}

void SelectStageDragon::OnClickResetDragon() {
    if (!MapRules::ResetDragon(Progress::Live())) {
        DialogManager::instance().ShowMessageDialog("Not enough diamond!!!");
        return;
    }
    if (TextMesh* t = textMeshLevel.Get()) t->text = "Stage " + std::to_string(1);
    // The button may be off because the ladder stood at "Max", so a reset has to turn it on again.
    SetStartButton(true);
    DialogManager::instance().ShowMessageDialog("Dragon stages reset successful!!!");
}

void SelectStageDragon::OnclickClose() {
    if (closing() || leaving_) return;
    ButtonSound();
    CloseBoard();
}
