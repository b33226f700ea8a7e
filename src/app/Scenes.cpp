#include "app/Scenes.h"

#include <string>
#include <vector>

#include "app/scenes/MenuScene.h"
#include "battle/BattleModule.h"
#include "battle/heroes/HeroModule.h"
#include "battle/loading/LoadingModule.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Gallery.h"

namespace Scenes {
void RegisterAll() {
    SceneManager::SetSceneList(std::vector<std::string>(kSceneList.begin(), kSceneList.end()));
    MenuScene::Register();
    LoadingModule::RegisterScenes();
    BattleModule::RegisterScenesAndPrefabs();
    HeroModule::RegisterPrefabs();
    Gallery::RegisterScene();
}
}  // namespace Scenes
