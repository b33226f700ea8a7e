#pragma once
// Installs the physics world into the frame loop: one Box2D world per scene, stepped in fixed
// steps of 0.02 s of game time (none while the time scale is 0), trigger callbacks delivered
// after each step. Safe to call more than once. Physics components install it themselves on
// first use, so tests that only use queries need not call it.
namespace PhysicsModule {
void Install();
bool Installed();
}  // namespace PhysicsModule
