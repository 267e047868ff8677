#pragma once
// Whether the internet can be reached, the way a phone answers it: a cheap local
// look at the network set-up, never a packet sent, so it can be asked in a frame.
//
// Rule: reachable when the kernel has a usable default route — an IPv4 route to
// 0.0.0.0/0 that is up and not a reject route (/proc/net/route), or an IPv6
// route to ::/0 that is up, not a reject route and not on the loopback device
// (/proc/net/ipv6_route). Where neither file can be read, reachable when some
// interface other than loopback is up and running with an address. A default
// route says a way out exists, not that a server answers; requests still have
// their own time-outs.
//
// The environment variable VONDREL_NETWORK=offline (or online) overrides the
// answer, for tests and scripted runs of the offline paths.

#include <string_view>

namespace engine {

class NetworkReachability {
public:
    enum class Status {
        NotReachable,
        ReachableViaCarrierDataNetwork,  // never on the desktop; kept for the game's switch
        ReachableViaLocalAreaNetwork,
    };

    static Status Query();
    /// The rule above on the text of /proc/net/route and /proc/net/ipv6_route.
    static bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);
};

}  // namespace engine
