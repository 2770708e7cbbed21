#pragma once

struct ifaddrs;

namespace blendrix {

// Whether the machine has a way out: a network interface other than loopback that is
// up and running and has an IPv4 or IPv6 address. It cannot tell whether the far side
// answers, only whether the device is offline.
class NetworkReachability {
public:
    static bool IsReachable();
    // The rule above over an interface list (getifaddrs' answer).
    static bool AnyUsableInterface(const ifaddrs* list);
};

}  // namespace blendrix
