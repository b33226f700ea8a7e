/*
 * Enters the map's builders in the scene and resource registries, and keeps the autoplay flag that
 * MapScene reads while building the scene.
 */
#include "meta/map/MapModule.h"

#include "engine/core/SceneManager.h"
#include "meta/map/MapPrefabs.h"
#include "meta/map/MapScene.h"

namespace MapModule {
namespace {
bool gAutoplay = false;
}  // namespace

void SetAutoplay(bool on) {
    gAutoplay = on;
}
bool Autoplay() {
    return gAutoplay;
}

void RegisterScenesAndPrefabs() {
    SceneManager::Register("SelectMap", MapScene::BuildScene);
    MapPrefabs::Register();
}
}  // namespace MapModule
