/*
 * Splits the time up to the first presented frame into named phases held in one shared state.
 * Begin must come first; after it, each Mark books the time since the previous mark, while Add
 * books time measured elsewhere. FirstFramePresented closes the last phase, logs the line and
 * freezes the state against further changes.
 */
#include "engine/time/StartupClock.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Phase {
    std::string name;
    double ms = 0;
};

struct State {
    std::vector<Phase> phases;
    Clock::time_point last;
    bool started = false;
    bool done = false;
    double pieces = 0;  // time of Add()ed phases inside the current mark, not counted twice
};

State& S() {
    static State s;
    return s;
}

// Finds or appends, so repeated names add up in one phase. The reference holds only until the next
// phase is appended.
Phase& PhaseNamed(State& s, const char* name) {
    for (Phase& p : s.phases)
        if (p.name == name) return p;
    s.phases.push_back({name, 0});
    return s.phases.back();
}

}  // namespace

namespace StartupClock {

void Begin() {
    State& s = S();
    if (s.started) return;
    s.started = true;
    s.last = Clock::now();
    const double libraries = Platform::MillisecondsSinceStart();
    if (libraries >= 0) s.phases.push_back({"libraries", libraries});
}

void Mark(const char* name) {
    State& s = S();
    if (s.done || !s.started) return;
    const Clock::time_point now = Clock::now();
    // With 50 ms since the last mark and 12 ms already booked through Add, this phase gets 38 ms;
    // a negative remainder counts as 0 below.
    const double ms = std::chrono::duration<double, std::milli>(now - s.last).count() - s.pieces;
    s.last = now;
    s.pieces = 0;
    PhaseNamed(s, name).ms += ms > 0 ? ms : 0;
}

void Add(const char* name, double ms) {
    State& s = S();
    if (s.done || !s.started) return;
    PhaseNamed(s, name).ms += ms;
    s.pieces += ms;
}

std::string Line() {
    const State& s = S();
    std::string line = "start-up:";
    double total = 0;
    for (const Phase& p : s.phases) {
        char part[96];
        std::snprintf(part, sizeof part, "%s %s %.0f ms", &p == &s.phases.front() ? "" : ",", p.name.c_str(), p.ms);
        line += part;
        total += p.ms;
    }
    char end[48];
    std::snprintf(end, sizeof end, ", total %.0f ms", total);
    return line + end;
}

void FirstFramePresented() {
    State& s = S();
    if (s.done || !s.started) return;
    // Has to run before done is set, as Mark ignores calls after that.
    Mark("first frame");
    s.done = true;
    Log::Debug("{}", Line());
}

}  // namespace StartupClock
