#pragma once
// The map's own resources: "SelectMap/IconBattle" (the marker on the next stage) and
// "SelectMap/Dragon" (the Dragon island panel).
namespace MapPrefabs {
void Register();
}  // namespace MapPrefabs
