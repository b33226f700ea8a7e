/*
 * Registers the battle's tag and layer names and builds its ray masks by inverting a list of
 * excluded layers.
 */
#include "battle/BattleTags.h"

namespace BattleTags {

void Register() {
    for (const char* tag : {kUIGamePlay, kCastle, kEnemy, kPosCoin, kPosMP}) Tags::Register(tag);
    for (const char* layer : {kLayerCastle, kLayerEnemy, kLayerBullet, kLayerShield}) Layers::Register(layer);
}

namespace {
LayerMask AllBut(std::initializer_list<const char*> names) {
    // The layer names must be registered before GetMask looks them up, whichever caller comes
    // first.
    Register();
    return {~LayerMask::GetMask(names).value};
}
}  // namespace

LayerMask EnemyRayMask() {
    return AllBut({kLayerEnemy, kLayerBullet, kLayerShield});
}
LayerMask CrossbowMask() {
    return AllBut({kLayerCastle, kLayerBullet});
}

}  // namespace BattleTags
