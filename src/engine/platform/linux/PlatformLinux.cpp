#include "engine/platform/Platform.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace Platform {

bool NetworkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // unknown: let the request itself fail
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
             !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

void PersistData() {}  // files on disk are written through

unsigned WorkerThreads() {
    // One core stays with the main thread; a few decoders are enough.
    return std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
}

double MillisecondsSinceStart() {
    // The kernel's start time of the process, in clock ticks since boot (about 10 ms steps).
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    const char* p = stat.c_str() + close + 2;  // field 3, the state
    for (int field = 3; field < 22 && *p; ++field) {
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
    }
    unsigned long long start = 0;
    timespec boot{};
    if (std::sscanf(p, "%llu", &start) != 1 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1;
    const double nowMs = static_cast<double>(boot.tv_sec) * 1e3 + static_cast<double>(boot.tv_nsec) / 1e6;
    const double ms = nowMs - static_cast<double>(start) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return ms >= 0 ? ms : -1;
}

}  // namespace Platform
