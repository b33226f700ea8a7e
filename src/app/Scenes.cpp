/*
 * Gives SceneManager the ordered scene names, then lets each module register its own scene
 * builders and prefabs.
 */
#include "app/Scenes.h"

#include <string>
#include <vector>

#include "app/scenes/MenuScene.h"
#include "battle/BattleModule.h"
#include "battle/heroes/HeroModule.h"
#include "battle/loading/LoadingModule.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Gallery.h"
#include "heroes/HeroesModule.h"
#include "meta/castle/CastleModule.h"
#include "meta/chest/ChestModule.h"
#include "meta/equipment/EquipmentModule.h"
#include "meta/map/MapModule.h"
#include "meta/tutorial/TutorialModule.h"
#include "services/store/StoreModule.h"

namespace Scenes {
void RegisterAll() {
    // The array is copied in order, so a name's index in kSceneList is its position in the list:
    // "Menu" is 0 and "GamePlay" is 4. Inserting a name earlier would shift the ones after it.
    SceneManager::SetSceneList(std::vector<std::string>(kSceneList.begin(), kSceneList.end()));
    MenuScene::Register();
    LoadingModule::RegisterScenes();
    BattleModule::RegisterScenesAndPrefabs();
    HeroModule::RegisterPrefabs();
    MapModule::RegisterScenesAndPrefabs();
    HeroesModule::RegisterPrefabs();
    CastleModule::RegisterPrefabs();
    EquipmentModule::RegisterPrefabs();
    ChestModule::RegisterPrefabs();
    StoreModule::RegisterPrefabs();
    TutorialModule::RegisterPrefabs();
    Gallery::RegisterScene();
}
}  // namespace Scenes
