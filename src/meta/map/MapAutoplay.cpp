#include "meta/map/MapAutoplay.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ClickArea.h"
#include "meta/map/SelectMapController.h"
#include "state/GameManager.h"

namespace {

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

Routine MapAutoplay::Play() {
    co_await WaitSeconds(kFirstPress);
    const int next = std::min(GameManager::key_stage, SelectMapController::kStageCount - 1);
    if (!Press("Stage" + std::to_string(next + 1))) co_return;
    co_await WaitSeconds(kSecondPress);
    Press("btnStart");
}
