#pragma once
// Every scene and prefab of the game, and the scene list whose positions other code relies on
// (position 4 is "GamePlay").
#include <array>

namespace Scenes {
inline constexpr std::array<const char*, 5> kSceneList{"Menu", "LoadingSelectMap", "SelectMap", "LoadingGamePlay",
                                                        "GamePlay"};
/// Registers every scene builder and prefab, and the scene list.
void RegisterAll();
}  // namespace Scenes
