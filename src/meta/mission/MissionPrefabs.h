#pragma once
// Builders of the mission panel, registered by name from ChestModule.
namespace MissionPrefabs {
/// "SelectMap/6" with its four rows, "SelectMap/bnsReward" and "SelectMap/textMeshReward".
void Register();
}  // namespace MissionPrefabs
