#pragma once
namespace TalentPrefabs {
/// "SelectMap/1", the talent panel.
void Register();
}  // namespace TalentPrefabs
