/*
 * Sets up one stage icon from the player's progress; the icon whose index equals key_stage also
 * places the battle marker and the camera. Start runs SetStage once, and icons beyond key_stage
 * switch themselves off there. A click goes to the current map, or opens the team panel directly
 * when there is no map.
 */
#include "meta/map/StageController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/map/CameraSelectMapController.h"
#include "meta/map/SelectMapController.h"
#include "services/AudioController.h"
#include "state/GameManager.h"

void StageController::Start() {
    SetStage();
}

void StageController::SetStage() {
    CameraSelectMapController* cam = CMRSelectMap.Get();
    const Vec3 pos = transform().position();
    // With key_stage at 120 no icon matches it, as the indexes end at 119, so the last icon sends
    // the camera to the right end.
    if (idStg == SelectMapController::kStageCount - 1 &&
        GameManager::key_stage >= SelectMapController::kStageCount)
        if (cam) cam->SetPos({CameraSelectMapController::kMaxX, 0, 0});
    if (idStg == GameManager::key_stage) {
        Resources::Instantiate("SelectMap/IconBattle", pos + Vec3{kMarkerDx, kMarkerDy, 0});
        if (cam) {
            float x = pos.x;
            // Index 14 gives kMinX, 15 to 109 keep the icon's own x, and 110 gives kMaxX.
            if (idStg < kLeftEndBelow) x = CameraSelectMapController::kMinX;
            if (idStg >= kRightEndFrom) x = CameraSelectMapController::kMaxX;
            cam->SetPos({x, 0, 0});
        }
    }
    if (TextMesh* t = textMeshStage.Get()) t->text = std::to_string(idStg + 1);
    if (GameManager::key_stage < idStg) {
        gameObject().SetActive(false);
        return;
    }
    // An index outside the normal stages counts as no stars, and the clamp below keeps the sprite
    // lookup within its four names.
    const int stars = idStg >= 0 && idStg < GameManager::kNormalStages
                          ? GameManager::key_star[static_cast<size_t>(idStg)]
                          : 0;
    if (SpriteRenderer* s = spriteStg.Get())
        s->SetSprite(nameSprite[static_cast<size_t>(std::clamp(stars, 0, 3))]);
}

void StageController::OnclickMyseft() {
    // Through the map, so the team panel gets the same hand-over and the map's hand goes away.
    if (SelectMapController* map = SelectMapController::Current()) {
        map->OnclickStage(idStg);
        return;
    }
    AudioController::Play(&AudioController::SoundButtonAll);
    GameManager::stage = idStg;
    if (Resources::Exists("SelectMap/systemBattle"))
        if (GameObject* p = Resources::Instantiate("SelectMap/systemBattle", pointMid.Get()))
            p->transform().localPosition = {0, 0, 0};
}
