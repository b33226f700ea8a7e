#pragma once
// Builders of the castle module's resources, registered by CastleModule::RegisterPrefabs.
namespace CastlePrefabs {
/// "SelectMap/3", the castle panel.
void RegisterCastlePanel();
/// "Effect/EffUpTown", "Effect/EffUpTalent" and "Effect/EffUpTotem": the bursts of light shown
/// where something was raised. Each removes itself when it has faded.
void RegisterUpgradeEffects();
}  // namespace CastlePrefabs
