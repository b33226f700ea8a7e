/*
 * Offers a totem before the battle, lets the player draw again and starts the battle on attack.
 * Each draw is stored in GameManager::idTotem at once, so the totem on show is the one in force
 * when attack is pressed. After that press neither button does anything more.
 */
#include "battle/SystemStartController.h"

#include <string>

#include "battle/BattleRules.h"
#include "battle/BattleServices.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiPanel.h"
#include "state/GameManager.h"

void SystemStartController::Start() {
    if (GameObject* b = body.Get()) UiPanel::Open(*b);
    randomTotemStart();
}

void SystemStartController::randomTotemStart() {
    // The current totem is passed to the draw, so it has to be read before the next line
    // overwrites it.
    const int id = BattleRules::DrawTotem(GameManager::idTotem);
    GameManager::idTotem = id;
    if (TextMesh* t = textMeshNameTotem.Get()) t->text = nameTotem[static_cast<size_t>(id)];
    if (TextMesh* t = textMeshLevelTotem.Get())
        t->text = std::string("Lv:").append(std::to_string(GameManager::levelTotem[id]));
    if (TextMesh* t = textMeshDesTotem.Get())
        t->text =
            std::string(desTotem[static_cast<size_t>(id)]) + std::to_string(BattleRules::Totem(id)) + "%";
    if (SpriteRenderer* s = spriteTotem.Get()) {
        s->SetSprite(GameManager::nameSpriteTotem[id]);
        Transform& t = s->transform();
        // A quick second change can come while the last drop is still running; left alive, that
        // tween would go on moving the picture along with the new one.
        Tweens::KillTweensOf(t.gameObject());
        t.localPosition = {0, 5, 0};
        // The drop ends at world height 0 once the panel has opened to its full size (it may
        // still be growing now, so the target is taken in the picture's own frame).
        const float parentY = t.parent() ? t.parent()->position().y : 0.0f;
        // With the parent at height 1.5 the local target is -1.5, and at full size the two add up
        // to 0.
        Tweens::MoveLocal(t, {0, -parentY, 0}, 0.25f).SetEase(Ease::Linear);
    }
}

void SystemStartController::OnclickChange() {
    if (attacked_) return;
    BattleSound::ButtonAll();
    randomTotemStart();
}

void SystemStartController::OnclickAttack() {
    if (attacked_) return;
    attacked_ = true;
    BattleSound::ButtonAll();
    // The battle screen is told before the panel closes, so the battle does not wait for the
    // closing animation.
    if (GameObject* ui = _UIGamePlay.Get())
        if (auto* c = ui->GetComponent<UIGamePlayController>()) c->AfterSelectTotem();
    if (GameObject* b = body.Get())
        UiPanel::Close(gameObject(), *b, nullptr);
    else
        Destroy(&gameObject());
}
