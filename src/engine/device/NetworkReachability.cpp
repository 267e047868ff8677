/*
 * Decides reachability from the kernel's route tables without sending anything. Query checks the
 * environment override, then reads both tables and passes their text to HasDefaultRoute, which
 * splits each line into words and tests the fields. Only when neither table opens does it look at
 * the network interfaces instead.
 */
#include "engine/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT

// Runs of blanks count as one separator, so no empty words appear. The words are views into line
// and must not outlive its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::optional<unsigned long> Hex(std::string_view word) {
    // Sixteen hex digits fill 64 bits, so longer words are refused before value can overflow.
    if (word.empty() || word.size() > 16) {
        return std::nullopt;
    }
    unsigned long value = 0;
    for (const char c : word) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned long>(digit);
    }
    return value;
}

// Flags 0003 have the up bit and not the reject bit, so they pass; 0201 has both and fails, as
// does a word that was not hex.
bool IsUsable(std::optional<unsigned long> flags) {
    return flags && (*flags & kRouteUp) != 0 && (*flags & kRouteReject) == 0;
}

// Stops at the first line fn accepts. A last line without a newline is still tested, and a blank
// line arrives as an empty list, so fn must check the size before indexing.
template <class Fn>
bool AnyLine(std::string_view text, Fn&& fn) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (fn(Words(text.substr(0, end)))) {
            return true;
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return false;
}

// No value means the file did not open, while an empty string means it opened without content.
// Query relies on the difference.
std::optional<std::string> ReadFile(const char* path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // Streams to the end instead of asking for the size, which files under /proc report as 0.
    text << in.rdbuf();
    return text.str();
}

bool HasRunningInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    // Stops at the first match; the list is freed on either outcome.
    for (const ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        found = a->ifa_addr != nullptr && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
                (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

bool NetworkReachability::HasDefaultRoute(std::string_view ipv4Routes,
                                          std::string_view ipv6Routes) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT (hex fields)
    const bool ipv4 = AnyLine(ipv4Routes, [](const std::vector<std::string_view>& w) {
        // Destination and mask must both be zero, since a zero destination with another mask is a
        // narrower route. The heading line drops out because "Destination" is not hex, and an
        // empty optional never equals 0.
        return w.size() >= 8 && Hex(w[1]) == 0ul && Hex(w[7]) == 0ul && IsUsable(Hex(w[3]));
    });
    if (ipv4) {
        return true;
    }
    // destination, prefix length, source, source prefix, next hop, metric, refs, use, flags,
    // device
    return AnyLine(ipv6Routes, [](const std::vector<std::string_view>& w) {
        // The 32-digit destination is compared as text because Hex takes at most 16 digits.
        return w.size() >= 10 && w[0].size() == 32 &&
               w[0].find_first_not_of('0') == std::string_view::npos && w[1] == "00" &&
               IsUsable(Hex(w[8])) && w[9] != "lo";
    });
}

NetworkReachability::Status NetworkReachability::Query() {
    // Any other value falls through to the real check.
    if (const char* forced = std::getenv("VONDREL_NETWORK"); forced != nullptr) {
        const std::string_view value(forced);
        if (value == "offline") {
            return Status::NotReachable;
        }
        if (value == "online") {
            return Status::ReachableViaLocalAreaNetwork;
        }
    }
    const auto ipv4 = ReadFile("/proc/net/route");
    const auto ipv6 = ReadFile("/proc/net/ipv6_route");
    // One readable table is enough; the other then counts as having no routes.
    const bool reachable = ipv4 || ipv6 ? HasDefaultRoute(ipv4.value_or(""), ipv6.value_or(""))
                                        : HasRunningInterface();
    return reachable ? Status::ReachableViaLocalAreaNetwork : Status::NotReachable;
}

}  // namespace engine
