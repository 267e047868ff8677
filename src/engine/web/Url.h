#pragma once
// Small helpers for web addresses: the scheme of an address and form encoding.
// Nothing here touches the network.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Url {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// The scheme of an absolute address in lower case ("https" for "HTTPS://x"), or ""
    /// when the text has no valid scheme, is empty after it, or holds spaces or control
    /// characters anywhere (such an address is never sent or opened).
    static std::string Scheme(std::string_view url);
    /// True for "http" and "https" addresses with a host.
    static bool IsWebAddress(std::string_view url);
    /// Percent-encodes every byte except A–Z a–z 0–9 - . _ ~ (UTF-8 text byte by byte).
    static std::string Encode(std::string_view text);
    /// "name=value&name=value" with both sides encoded, in the given order
    /// (application/x-www-form-urlencoded).
    static std::string EncodeForm(const Fields& fields);
};

}  // namespace engine
