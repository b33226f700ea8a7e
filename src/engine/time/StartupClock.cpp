#include "engine/time/StartupClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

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

// Milliseconds from the process's start (the kernel's record of it) to now, or -1. The
// kernel counts in clock ticks, so this is good to about 10 ms.
double SinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // Field 22 (starttime) counted from the state field, which is field 3.
    const char* p = stat.c_str() + close + 2;
    unsigned long long start = 0;
    for (int field = 3; field < 22 && *p; ++field) {
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
    }
    if (std::sscanf(p, "%llu", &start) != 1) return -1;
    timespec boot{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double nowMs = static_cast<double>(boot.tv_sec) * 1e3 + static_cast<double>(boot.tv_nsec) / 1e6;
    const double ms = nowMs - static_cast<double>(start) * 1e3 / ticks;
    return ms >= 0 ? ms : -1;
}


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
    const double libraries = SinceProcessStart();
    if (libraries >= 0) s.phases.push_back({"libraries", libraries});
}

void Mark(const char* name) {
    State& s = S();
    if (s.done || !s.started) return;
    const Clock::time_point now = Clock::now();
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
    Mark("first frame");
    s.done = true;
    Log::Debug("{}", Line());
}

}  // namespace StartupClock
