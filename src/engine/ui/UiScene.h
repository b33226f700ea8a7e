#pragma once
// "Button sound, wait 0.2 s of game time, load the scene": how every scene-changing button acts.
#include <functional>
#include <string>

class Behaviour;

namespace UiScene {
inline constexpr float kLoadDelay = 0.2f;

/// Plays the sound now (if given), then loads `scene` after 0.2 s of game time, as a routine of
/// `owner` (so it is dropped if the owner goes away first).
void LoadAfterClick(Behaviour& owner, std::string scene, std::function<void()> playButtonSound);
}  // namespace UiScene
