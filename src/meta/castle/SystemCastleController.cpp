/*
 * Connects the castle panel to the rules. Start opens the board and fills it, a tap on the button
 * runs CastleRules::Upgrade, and a success redraws the panel, updates the map's marker and spawns
 * the effect. The tutorial hand goes from the upgrade button to the close button, and closing the
 * panel passes the tutorial back to the map.
 */
#include "meta/castle/SystemCastleController.h"

#include <optional>

#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/TextMesh.h"
#include "meta/castle/CastleRules.h"
#include "meta/map/SelectMapController.h"
#include "services/AudioController.h"
#include "services/ButtonLook.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {
void SetText(const Ref<TextMesh>& mesh, const std::string& text) {
    if (TextMesh* t = mesh.Get()) t->text = text;
}
}  // namespace

void SystemCastleController::Start() {
    // The hand is placed from the callback given to OpenBoard, which tests its Ref in case the
    // panel has gone by then.
    OpenBoard([self = Ref<SystemCastleController>(this)] {
        if (self) self->tutorial1();
    });
    SetCastle();
}

// If the current level's row is missing, both lookups come back empty and the panel keeps what it
// showed before.
void SystemCastleController::SetCastle() {
    const DataService& data = ReadDataController::Service();
    if (const std::optional<CastleRules::CastleInfo> info =
            CastleRules::Info(GameManager::levelCastle, data)) {
        InfoCastleNow = info->now;
        InfoCastleAfter = info->after;
        price = info->price;
    }
    const std::optional<CastleRules::CastleTexts> texts = CastleRules::Texts(Progress::Live(), data);
    if (!texts) return;
    SetText(textMeshLevelCastle, texts->level);
    for (size_t i = 0; i < texts->info.size(); ++i) {
        SetText(textMeshInfoCastle[i], texts->info[i]);
        SetText(textMeshIncrease[i], texts->increase[i]);
    }
    SetText(textMeshPrice, texts->price);
    if (GameObject* n = Next.Get()) n->SetActive(texts->nextShown);
    GameObject* priceLine = textMeshPrice ? &textMeshPrice->gameObject() : nullptr;
    // The top level is tested first because CanGrow is false there too, and the button would
    // otherwise look locked. Coins play no part in the look: a player who can't pay sees a ready
    // button and gets the notice on tapping it.
    if (!texts->nextShown)
        ButtonLook::Finished(btnUpgrade.Get(), texts->price, {priceLine});
    else if (!CastleRules::CanGrow(GameManager::levelCastle, GameManager::key_stage))
        ButtonLook::Locked(btnUpgrade.Get());
    else
        ButtonLook::Ready(btnUpgrade.Get(), kSpriteUpgrade, "Upgrade", {priceLine});
}

void SystemCastleController::OnclickUpgrade() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    const CastleRules::UpgradeResult result =
        CastleRules::Upgrade(Progress::Live(), ReadDataController::Service());
    if (result == CastleRules::UpgradeResult::Upgraded) {
        AudioController::Play(&AudioController::SoundSuccess);
        SetCastle();
        // The marker depends on the castle's level, so it has to be set again after each upgrade.
        if (SelectMapController* map = _SelectMapCon.Get()) map->SetCastlePointRed();
        if (GameObject* at = PosEff.Get()) Resources::Instantiate(kEffect, at->transform().position());
    } else if (const std::optional<Notice> notice = CastleRules::NoticeFor(result)) {
        ShowNotifice(*notice);
    }
    // The hand has just pressed this button for the player: it moves on to the close button.
    if (GameManager::Tutorial == kTutorialHero && _tutorial) {
        Destroy(_tutorial.Get());
        // Cleared at once, so _tutorial stays empty if there is no close button to point at.
        _tutorial.Reset();
        if (GameObject* close = btnclose.Get())
            _tutorial = PlaceTutorialHand(&gameObject(), close->transform().position(), 1, *this);
    }
}

void SystemCastleController::OnclickClose() {
    // When CloseBoard returns false nothing else happens, which keeps the sound and the map's
    // tutorial step from running for a close that was turned down.
    if (!CloseBoard()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    if (GameManager::Tutorial == kTutorialHero) {
        if (SelectMapController* map = _SelectMapCon.Get()) map->tutorial5();
        if (GameObject* hand = _tutorial.Get()) Destroy(hand);
        _tutorial.Reset();
    }
}

// Acts at step 3 alone, so opening the panel at another time shows no hand.
void SystemCastleController::tutorial1() {
    if (GameManager::Tutorial != kTutorialCastle) return;
    if (GameObject* button = btnUpgrade.Get())
        _tutorial = PlaceTutorialHand(&gameObject(), button->transform().position(), 0, *this);
}
