// libFuzzer target for servers.json, the file of the studio's server addresses.
// Whatever the text, each address comes out empty or as a web address in its
// settled form (http or https, no trailing "/"), and an address that is not
// taken is named among the problems.

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "services/ServerSettings.h"

namespace {

bool Settled(const std::string& address) {
    if (address.empty()) {
        return true;
    }
    std::string scheme = address.substr(0, 8);
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const bool web = scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
    return web && address.back() != '/' && ServerSettings::Normalise(address) == address;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const ServerSettings::Addresses a = ServerSettings::Resolve(&text, {}, problems);
    if (!Settled(a.contentServer) || !Settled(a.consentServer) || !Settled(a.rewardServer)) {
        __builtin_trap();
    }
    // the same text given as a flag follows the same rule
    problems.clear();
    const ServerSettings::Addresses flagged =
        ServerSettings::Resolve(nullptr, {text, text, text}, problems);
    if (!Settled(flagged.contentServer) || !Settled(flagged.consentServer) ||
        flagged.contentServer != flagged.consentServer ||
        flagged.contentServer != flagged.rewardServer ||
        (flagged.contentServer.empty() && !text.empty() && problems.empty())) {
        __builtin_trap();
    }
    return 0;
}
