/*
 * Runs coroutines in the frame loop, one entry per started routine. Start takes the coroutine
 * frame from the Routine and runs the body to its first co_await, whose await_suspend writes into
 * the promise what to wait for. Each Tick tests those records with IsDue, resumes the routines
 * that are ready, then sweeps out ended, stopped and ownerless ones. Entries are addressed by id
 * because a running body may start routines and move the vector's storage.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace {
struct Entry {
    uint64_t id;
    Ref<Behaviour> owner;
    Routine::Handle handle;
    bool stopped = false;
    bool running = false;
};

std::vector<Entry> gEntries;
// Starts at 1 so that id 0, the default Coroutine, matches no entry: it counts as not running, and
// awaiting it goes straight on.
uint64_t gNextId = 1;
constexpr double kEpsilon = 1e-6;

Entry* FindEntry(uint64_t id) {
    for (auto& e : gEntries)
        if (e.id == id) return &e;
    return nullptr;
}

bool IsDue(const RoutineWait& w) {
    if (Time::frameCount <= w.frame) return false;  // never in the frame the wait began
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // Scaled waits also hold while the time scale is 0, even if their due time has been
        // reached.
        case WaitKind::Seconds: return Time::timeScale > 0 && Time::timeExact + kEpsilon >= w.due;
        case WaitKind::RealSeconds: return Time::unscaledTimeExact + kEpsilon >= w.due;
        // A wait without a predicate counts as over.
        case WaitKind::Until: return !w.until || w.until();
        case WaitKind::Child: {
            // Covers children that were stopped or already swept away; a child that finishes
            // normally wakes its parents directly from Resume.
            const Entry* c = FindEntry(w.child);
            return !c || c->stopped || c->handle.done();
        }
    }
    return true;
}

// By id: the body may start routines and so move the entries around.
void Resume(uint64_t id) {
    Entry* e = FindEntry(id);
    Routine::Handle h = e->handle;
    e->running = true;
    // Drops the finished wait with its predicate, so the next await_suspend fills a fresh record
    // and need only set the fields it uses.
    h.promise().wait = {};
    h.resume();
    // Looked up again, since the body may have moved the entries. The handle stays valid because
    // the coroutine frame does not move with them.
    if ((e = FindEntry(id))) e->running = false;
    if (!h.done()) return;
    // A parent waiting on this routine goes on in the same phase.
    std::vector<uint64_t> waiters;
    // Ids are gathered before any parent is resumed, because each Resume can change the list being
    // scanned.
    for (const auto& other : gEntries) {
        const RoutineWait& w = other.handle.promise().wait;
        if (!other.stopped && !other.running && w.kind == WaitKind::Child && w.child == id) waiters.push_back(other.id);
    }
    for (uint64_t w : waiters)
        if (FindEntry(w)) Resume(w);
}

void Sweep() {
    gEntries.erase(std::remove_if(gEntries.begin(), gEntries.end(),
                                  [](Entry& e) {
                                      // A frame must not be destroyed while its body is executing;
                                      // the entry waits for a later sweep.
                                      if (e.running) return false;
                                      if (e.stopped || e.handle.done() || !e.owner) {
                                          // Routines suspend at their end instead of freeing
                                          // themselves, so done() can still be asked and the frame
                                          // has to be destroyed here.
                                          e.handle.destroy();
                                          return true;
                                      }
                                      return false;
                                  }),
                   gEntries.end());
}
}  // namespace

// The coroutine then goes to its final suspend point, so it counts as done and a parent waiting on
// it continues.
void Routine::promise_type::unhandled_exception() { Log::Error("a timed routine threw; it is stopped"); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Coroutine::IsRunning() const {
    const Entry* e = FindEntry(id);
    return e && !e->stopped && !e->handle.done();
}

void Coroutine::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Child;
    w.child = id;
    w.frame = Time::frameCount - 1;  // may resume in this frame's routine phase once the child ends
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Seconds;
    // Started at scaled time 2.0, a wait of 0.5 is due at 2.5 and ends in the first later frame
    // whose clock reaches that, within kEpsilon.
    w.due = Time::timeExact + seconds;
    w.frame = Time::frameCount;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::RealSeconds;
    w.due = Time::unscaledTimeExact + seconds;
    w.frame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::NextFrame;
    w.frame = Time::frameCount;
}

namespace {
// Predicates of WaitUntil awaiters that have been made but not yet awaited.
std::vector<std::pair<uint64_t, std::function<bool()>>> gPendingPredicates;
uint64_t gNextPredicateId = 1;
}  // namespace

uint64_t WaitUntil::Register(std::function<bool()> pred) {
    const uint64_t id = gNextPredicateId++;
    gPendingPredicates.emplace_back(id, std::move(pred));
    return id;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Until;
    w.frame = Time::frameCount;
    // Moves the predicate into the promise, where it stays until the wait ends, and takes it off
    // the pending list.
    for (auto it = gPendingPredicates.begin(); it != gPendingPredicates.end(); ++it)
        if (it->first == id) {
            w.until = std::move(it->second);
            gPendingPredicates.erase(it);
            break;
        }
}

namespace RoutineScheduler {

Coroutine Start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint64_t id = gNextId++;
    gEntries.push_back({id, Ref<Behaviour>(&owner), h});
    Resume(id);  // the body runs at once up to its first wait
    return {id};
}

// Stopping only marks: the frame may be the one running now. Tick sweeps.
void Stop(Coroutine c) {
    if (Entry* e = FindEntry(c.id)) e->stopped = true;
}

void StopAll(const Behaviour& owner) {
    for (auto& e : gEntries)
        if (e.owner.Get() == &owner) e.stopped = true;
}

void Tick() {
    // Routines started during this pass land beyond n; they have already run to their first wait
    // and are tested from the next Tick on.
    const size_t n = gEntries.size();
    for (size_t i = 0; i < n && i < gEntries.size(); ++i) {
        Entry& e = gEntries[i];
        if (e.stopped || e.running || e.handle.done() || !e.owner) continue;
        if (!IsDue(e.handle.promise().wait)) continue;
        Resume(e.id);
    }
    Sweep();
}

size_t ActiveCount() {
    return static_cast<size_t>(std::count_if(gEntries.begin(), gEntries.end(), [](const Entry& e) {
        return !e.stopped && !e.handle.done() && e.owner;
    }));
}

void Clear() {
    for (auto& e : gEntries) e.handle.destroy();
    gEntries.clear();
}

}  // namespace RoutineScheduler
