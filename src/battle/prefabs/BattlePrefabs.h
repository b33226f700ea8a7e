#pragma once
// The builders of every battle resource, grouped by kind; BattleModule registers them all.
namespace BattlePrefabs {
void RegisterPanels();
void RegisterDrops();
void RegisterTexts();
void RegisterEffects();
void RegisterEnemies();
void RegisterCastle();
void RegisterScene();
}  // namespace BattlePrefabs
