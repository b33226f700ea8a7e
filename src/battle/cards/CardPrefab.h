#pragma once
// Builds the hero card of one battle slot (the battle scene asks for it through BattleModule).
class BattleHeroCardBase;
class GameObject;
class UIGamePlayController;

namespace CardPrefab {
BattleHeroCardBase* Build(GameObject& parent, int slot, UIGamePlayController& ui);
}
