#include "meta/map/MapArt.h"

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

using namespace PrefabKit;

namespace MapScene {

void BuildLandscape() {
    GameObject* land = GameObject::Create("Landscape");
    Sprite(land, {.name = "Sky", .key = "bgSky", .localPosition = {32, 0, 9}, .size = {7, 1}});
}

}  // namespace MapScene
