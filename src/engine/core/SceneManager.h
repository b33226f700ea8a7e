#pragma once
// Scenes are built by code: a builder registered under the scene's name creates its objects.
// LoadScene takes effect at the end of the frame: every object not kept by DontDestroyOnLoad
// is destroyed, then the builder runs and the "scene loaded" listeners are told.
#include <functional>
#include <string>
#include <vector>

namespace SceneManager {

using Builder = std::function<void()>;
using LoadedListener = std::function<void(const std::string& name, int index)>;

void Register(const std::string& name, Builder builder);
bool Exists(const std::string& name);
/// The ordered scene list; a scene's index is its position here (-1 if absent).
void SetSceneList(std::vector<std::string> names);
int IndexOf(const std::string& name);

/// Switches at the end of this frame. An unknown name logs one line and changes nothing.
void LoadScene(const std::string& name);
void LoadScene(int index);
/// Builds a scene now (program start and tests); same effects as a load at frame end.
void LoadSceneImmediate(const std::string& name);

const std::string& GetActiveSceneName();
int GetActiveSceneIndex();

int AddLoadedListener(LoadedListener fn);
void RemoveLoadedListener(int id);
/// Called with the name when a load asks for a scene that has no builder.
void SetMissingSceneHandler(std::function<void(const std::string&)> fn);

/// Runs a pending switch. Called by the frame loop at the very end of a frame.
void ProcessPendingLoad();
void ResetForTests();

}  // namespace SceneManager
