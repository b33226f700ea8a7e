#pragma once
namespace TotemPrefabs {
/// "SelectMap/2", the totem panel.
void Register();
}  // namespace TotemPrefabs
