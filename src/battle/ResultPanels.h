#pragma once
// What the win and lose panels share: the coin and diamond bonuses and the drop row.
class GameObject;
class TextMesh;

namespace ResultPanels {

/// Spacing and start of the drop row under its anchor.
inline constexpr float kRowStep = 0.8f;
inline constexpr float kRowStart = -2.4f;
constexpr float RowX(int slot) {
    return static_cast<float>(slot) * kRowStep + kRowStart;
}

/// Pays the coin bonus when it applies (talent 12 or the gold totem), shows it in `bonusText`
/// as "(+N)" and returns it with its percentage; the text stays hidden otherwise.
struct CoinBonus {
    int percent = 0;
    int coins = 0;
};
CoinBonus PayCoinBonus(TextMesh* bonusText);
/// Pays the diamond bonus on `diamond` when talent 15 has a level; same display rule.
int PayDiamondBonus(int diamond, TextMesh* bonusText);

/// One "ItemDropShow" per dropped item, in pick-up order, from slot `count` on; returns the
/// next free slot.
int PlaceItems(GameObject* pointItem, int count);
/// One "SoulHeroDropShow" for hero `hero` at slot `slot`.
void PlaceSoul(GameObject* pointItem, int hero, int slot);

/// Shows or hides a text's object.
void ShowText(TextMesh* text, bool show);

}  // namespace ResultPanels
