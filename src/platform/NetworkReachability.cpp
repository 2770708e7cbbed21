/*
 * Lists the machine's network interfaces through getifaddrs and stops at the first one that
 * qualifies. No packet is sent.
 */
#include "platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace blendrix {

bool NetworkReachability::AnyUsableInterface(const ifaddrs* list) {
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0)
            continue;
        // getifaddrs may list an interface without an address, and the family below is read
        // through this pointer.
        if (it->ifa_addr == nullptr)
            continue;
        const int family = it->ifa_addr->sa_family;
        // An interface has one entry per address, so an entry of another family is passed over and
        // a later one may still match.
        if (family == AF_INET || family == AF_INET6)
            return true;
    }
    return false;
}

bool NetworkReachability::IsReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        engine::Log::Warning(std::string("Network: cannot list the interfaces: ") +
                             std::strerror(errno));
        // A failed listing counts as offline.
        return false;
    }
    const bool reachable = AnyUsableInterface(list);
    // The list belongs to the caller and is freed only after the check has walked it.
    freeifaddrs(list);
    return reachable;
}

}  // namespace blendrix
