/*
 * Checks the form of web addresses and percent-encodes text with plain ASCII tests, so the result
 * does not depend on the locale. IsWebAddress builds on Scheme and so refuses whatever Scheme
 * refuses, while EncodeForm passes names and values through Encode before joining them.
 */
#include "engine/web/Url.h"

namespace engine {
namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string Url::Scheme(std::string_view url) {
    for (const char c : url) {
        // Where char is signed, UTF-8 bytes of 0x80 and above are negative and would pass as
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return {};
        }
    }
    const size_t colon = url.find(':');
    // url[0] is read only after a colon was found, so an empty text never reaches it.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size() ||
        !IsAlpha(url[0])) {
        return {};
    }
    std::string scheme;
    for (const char c : url.substr(0, colon)) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

bool Url::IsWebAddress(std::string_view url) {
    const std::string scheme = Scheme(url);
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    const std::string_view rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

std::string Url::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0f];
    }
    return out;
}

std::string Url::EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Any earlier field has left at least a '=' in out, so even an empty pair gets its
        // separator: ("", "") and ("a", "b") give "=&a=b".
        if (!out.empty()) {
            out += '&';
        }
        out += Encode(name);
        out += '=';
        out += Encode(value);
    }
    return out;
}

}  // namespace engine
