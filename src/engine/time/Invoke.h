#pragma once
// Calls scheduled by name in game time (Behaviour::Invoke and friends).
#include <functional>
#include <string>

class Behaviour;

namespace InvokeScheduler {
void Schedule(Behaviour& owner, const std::string& name, float delay, float repeatRate, std::function<void()> fn);
void Cancel(const Behaviour& owner, const std::string* name);
bool IsPending(const Behaviour& owner, const std::string& name);
/// Fires every due call (none while the time scale is 0). Called once per frame after routines.
void Tick();
void Clear();
}  // namespace InvokeScheduler
