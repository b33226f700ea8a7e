#include "engine/platform/Platform.h"

#include <ifaddrs.h>
#include <net/if.h>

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

}  // namespace Platform
