/*
 * Keeps one process-wide list of delayed and repeating calls, each tied to the Behaviour that
 * asked for it and found again by owner and name. Schedule appends an entry with an absolute due
 * time on the scaled clock, and Tick fires the entries whose time has come. Cancelling only sets a
 * flag, which Tick and IsPending respect; the entry itself is erased at the end of a Tick.
 */
#include "engine/time/Invoke.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Time.h"

namespace {
struct Pending {
    Ref<Behaviour> owner;
    std::string name;
    double due;
    float repeat;  // 0: once
    std::function<void()> fn;
    bool cancelled = false;
};
std::vector<Pending> gPending;
}  // namespace

namespace InvokeScheduler {

void Schedule(Behaviour& owner, const std::string& name, float delay, float repeatRate, std::function<void()> fn) {
    gPending.push_back({Ref<Behaviour>(&owner), name, Time::timeExact + std::max(0.0f, delay), repeatRate,
                        std::move(fn)});
}

void Cancel(const Behaviour& owner, const std::string* name) {
    for (auto& p : gPending)
        if (p.owner.Get() == &owner && (!name || p.name == *name)) p.cancelled = true;
}

bool IsPending(const Behaviour& owner, const std::string& name) {
    for (const auto& p : gPending)
        if (!p.cancelled && p.owner.Get() == &owner && p.name == name) return true;
    return false;
}

void Tick() {
    if (Time::timeScale > 0) {
        // Index loop: a call may schedule more (they wait for a later pass).
        const size_t n = gPending.size();
        for (size_t i = 0; i < n; ++i) {
            if (gPending[i].cancelled || !gPending[i].owner) continue;
            if (Time::timeExact + 1e-6 < gPending[i].due) continue;
            // Copied out because the call may schedule more and so move the list's storage while
            // it runs.
            std::function<void()> fn = gPending[i].fn;
            // The next due time counts from the last one, not from now, so late frames add no
            // drift: due 1.0 with repeat 0.25, fired at 1.1, is next due at 1.25.
            if (gPending[i].repeat > 0)
                gPending[i].due += gPending[i].repeat;
            else
                gPending[i].cancelled = true;
            fn();
        }
    }
    gPending.erase(std::remove_if(gPending.begin(), gPending.end(),
                                  [](const Pending& p) { return p.cancelled || !p.owner; }),
                   gPending.end());
}

void Clear() { gPending.clear(); }

}  // namespace InvokeScheduler

// ---- Behaviour's side ----

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    InvokeScheduler::Schedule(*this, name, delay, 0.0f, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    // Tick reads a repeat of 0 as a single call, hence the small floor.
    InvokeScheduler::Schedule(*this, name, delay, std::max(rate, 1e-4f), std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) { InvokeScheduler::Cancel(*this, &name); }
void Behaviour::CancelInvoke() { InvokeScheduler::Cancel(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return InvokeScheduler::IsPending(*this, name); }
