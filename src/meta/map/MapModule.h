#pragma once
// The world map scene "SelectMap", its stage icons and the Dragon island panel.
namespace MapModule {
/// Registers this module's resources by name. Safe to call again.
void RegisterScenesAndPrefabs();

/// --autoplay on the map: press the next stage and the team panel's start (off by default;
/// the program turns it on for --autoplay runs without a play script).
void SetAutoplay(bool on);
bool Autoplay();
}  // namespace MapModule
