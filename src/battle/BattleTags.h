#pragma once
// Tags and layers of the battle scene, registered once by the battle module.
#include "engine/core/Tags.h"

namespace BattleTags {
inline constexpr const char* kUIGamePlay = "UIGamePlay";
inline constexpr const char* kCastle = "Castle";
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kPosCoin = "posCoin";
inline constexpr const char* kPosMP = "posMP";

inline constexpr const char* kLayerCastle = "Castle";
inline constexpr const char* kLayerEnemy = "Enemy";
inline constexpr const char* kLayerBullet = "Bullet";
inline constexpr const char* kLayerShield = "Shield";

/// Registers the tags and layers above (idempotent).
void Register();

/// What an enemy's attack ray sees: every layer but "Enemy", "Bullet" and "Shield".
LayerMask EnemyRayMask();
/// What the crossbow's search sees: every layer but "Castle" and "Bullet".
LayerMask CrossbowMask();
}  // namespace BattleTags
