/*
 * Waits for an idle map, then presses the next stage's icon and the start button through their own
 * click handlers. One coroutine does it all, closing a sign-in panel during the wait, and it ends
 * early if the stage icon cannot be pressed.
 */
#include "meta/map/MapAutoplay.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ClickArea.h"
#include "engine/time/Time.h"
#include "engine/ui/UiPanel.h"
#include "meta/map/SelectMapController.h"
#include "meta/signin/SignInController.h"
#include "state/GameManager.h"

namespace {

constexpr const char* kSignInPanel = "SignIn";

// Presses a button the way a tap does: its click area's handler with the tapped object.
bool Press(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    ClickArea* area = g ? g->GetComponent<ClickArea>() : nullptr;
    if (!area || !area->Pickable() || !area->onClick) {
        Log::Warn("autoplay: no button {} to press on the map", name);
        return false;
    }
    area->onClick(*g);
    return true;
}

}  // namespace

void MapAutoplay::Start() {
    StartCoroutine(Play());
}

bool MapAutoplay::MapIdle() {
    const SelectMapController* map = SelectMapController::Current();
    if (!map || map->_tutorial) return false;
    const GameObject* mid = map->pointMid.Get();
    // Panels hang under pointMid, so no children means none is open; an unset pointMid counts as
    // the same.
    return !mid || mid->transform().childCount() == 0;
}

Routine MapAutoplay::Play() {
    for (float idle = 0; idle < kFirstPress;) {
        co_await NextFrame();
        // The idle time must be unbroken: after 0.4 seconds, one frame with a hand or a panel
        // starts the count again at 0.
        idle = MapIdle() ? idle + Time::deltaTime : 0;
        // A new day's sign-in panel: take the day's reward, as a player would, and close it.
        if (GameObject* signIn = GameObject::Find(kSignInPanel); signIn && !UiPanel::IsMoving(*signIn))
            if (auto* panel = signIn->GetComponent<SignInController>(); panel && !panel->closing()) {
                if (GameObject* receive = panel->btnReceive.Get())
                    if (auto* area = receive->GetComponent<ClickArea>(); area && area->Pickable())
                        panel->OnclickReceive();
                panel->OnclickClose();
            }
    }
    // key_stage counts from 0 and the icon names from 1, so 7 presses "Stage8".
    const int next = std::min(GameManager::key_stage, SelectMapController::kStageCount - 1);
    if (!Press("Stage" + std::to_string(next + 1))) co_return;
    co_await WaitSeconds(kSecondPress);
    Press("btnStart");
}
