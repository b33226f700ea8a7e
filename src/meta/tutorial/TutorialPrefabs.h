#pragma once
// The hand's resource "Tutorial".
class GameObject;

namespace TutorialPrefabs {
inline constexpr const char* kResource = "Tutorial";
/// Sprites: the pointing hand (drawn pointing right) and the ring round the target.
inline constexpr const char* kHandSprite = "tutorialHand";
inline constexpr const char* kRingSprite = "tutorialRing";

GameObject* Build();
}  // namespace TutorialPrefabs
