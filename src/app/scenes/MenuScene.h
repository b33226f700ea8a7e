#pragma once
// Builds the "Menu" scene: background, title, the blinking start prompt, the login button and
// the login dialog with its loading overlay.
namespace MenuScene {
void Register();
}  // namespace MenuScene
