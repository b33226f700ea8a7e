#pragma once
// What an item or soul stone does once it has landed in battle: it stays a moment so the
// player sees what it is, then flies into the coin counter and goes.
class Behaviour;

namespace DropLanding {
inline constexpr float kShowSeconds = 1.2f;
inline constexpr float kFlySeconds = 0.35f;
void FlyToCounterLater(Behaviour& drop);
}  // namespace DropLanding
