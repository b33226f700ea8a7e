#pragma once
// The tutorial's face to the program: registers the hand (resource "Tutorial") and tells the
// screens that place it how to aim it.
namespace TutorialModule {
/// Registers "Tutorial" and installs the hand's hooks on the map panels, the hero panels and
/// the battle. Safe to call again.
void RegisterPrefabs();
}  // namespace TutorialModule
