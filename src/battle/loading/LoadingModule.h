#pragma once
// The two loading scenes: "LoadingGamePlay" (battle statistics from the team's equipment, then
// "GamePlay") and "LoadingSelectMap" (statistics cleared, then "SelectMap").
#include <string>

class GameObject;

namespace LoadingModule {

inline constexpr const char* kLoadingGamePlay = "LoadingGamePlay";
inline constexpr const char* kLoadingSelectMap = "LoadingSelectMap";

/// Registers both scene builders with the SceneManager. Safe to call more than once.
void RegisterScenes();

/// Builds the objects of a loading scene whose controller has `typeOfLoading` (0 or 1) and
/// returns the controller's object. Used by the scene builders and by tests.
GameObject* BuildLoadingScene(int typeOfLoading);

/// The title over the bar: the stage about to be played, or the map.
std::string LoadingTitle(int typeOfLoading);

}  // namespace LoadingModule
