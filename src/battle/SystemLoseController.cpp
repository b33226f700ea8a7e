/*
 * Settles a lost battle: the drop row is laid out, the bonuses are paid and the picked-up amounts
 * are shown. All of it happens once in Start; the two buttons then only load another scene.
 */
#include "battle/SystemLoseController.h"

#include <string>

#include "battle/BattleServices.h"
#include "battle/ResultPanels.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScene.h"
#include "state/GameManager.h"

void SystemLoseController::Start() {
    if (GameObject* b = body.Get()) UiPanel::Open(*b);
    if (GameManager::stage == GameManager::kGoblinMineStage || GameManager::isDragon)
        if (GameObject* r = btnReplay.Get()) r->SetActive(false);

    // Count becomes the first slot after the items, and each hero's stones go to hero number plus
    // count. With 3 items, hero 2 lands in slot 5, and heroes without stones leave a gap.
    if (!GameManager::idItemDrop.empty()) count = ResultPanels::PlaceItems(pointItem.Get(), count);

    // Both texts are hidden first because the pay functions only switch them on.
    ResultPanels::ShowText(textMeshCoinBonus.Get(), false);
    ResultPanels::ShowText(textMeshDiamondBonus.Get(), false);
    const ResultPanels::CoinBonus coins = ResultPanels::PayCoinBonus(textMeshCoinBonus.Get());
    percentGold = coins.percent;
    coinBonus = coins.coins;
    diamond = GameManager::diamondInStage;
    diamonBonus = ResultPanels::PayDiamondBonus(diamond, textMeshDiamondBonus.Get());
    // These show the battle's amounts without the bonus, which has its own text beside them.
    if (TextMesh* t = textMeshCoin.Get()) t->text = NumberText::Count(GameManager::coinInStage);
    if (TextMesh* t = textMeshDiamond.Get()) t->text = NumberText::Count(GameManager::diamondInStage);

    // Soul stones sit by hero number after the items.
    for (int i = 0; i < GameManager::kHeroCount; ++i)
        if (GameManager::SoulDrop[i] > 0) ResultPanels::PlaceSoul(pointItem.Get(), i, i + count);
}

void SystemLoseController::OnclickReplay() {
    // Both buttons share this flag, so the first click decides and later ones cannot start a
    // second load.
    if (leaving_) return;
    leaving_ = true;
    UiScene::LoadAfterClick(*this, "LoadingGamePlay", [] { BattleSound::ButtonAll(); });
}

void SystemLoseController::OnclickHome() {
    if (leaving_) return;
    leaving_ = true;
    UiScene::LoadAfterClick(*this, "LoadingSelectMap", [] { BattleSound::ButtonAll(); });
}
