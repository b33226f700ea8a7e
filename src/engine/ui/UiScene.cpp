/*
 * Starts the click sound at once and leaves the scene change to a delayed coroutine.
 */
#include "engine/ui/UiScene.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Routine.h"

namespace {
// Takes the name by value, so the coroutine keeps its own copy across the wait.
Routine LoadAfter(std::string scene) {
    co_await WaitSeconds(UiScene::kLoadDelay);
    SceneManager::LoadScene(scene);
}
}  // namespace

namespace UiScene {

void LoadAfterClick(Behaviour& owner, std::string scene, std::function<void()> playButtonSound) {
    if (playButtonSound) playButtonSound();
    owner.StartCoroutine(LoadAfter(std::move(scene)));
}

}  // namespace UiScene
