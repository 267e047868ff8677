// Address schemes and form encoding.

#include "engine/web/Url.h"

#include <gtest/gtest.h>

using engine::Url;

TEST(UrlTest, SchemesAreFoundOnlyInWellFormedAddresses) {
    // Pairs of an address and the scheme expected for it; an empty scheme means the address was
    // refused. A scheme with nothing after the colon, as in "http:", counts as refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://example.org/a", "https"},
        {"HTTP://EXAMPLE.org", "http"},
        {"market://details?id=com.x", "market"},
        {"itms-apps://itunes.example/app/id1", "itms-apps"},
        {"javascript:alert(1)", "javascript"},
        {"file:///etc/passwd", "file"},
        {"", ""},
        {"example.org/path", ""},
        {"://x", ""},
        {"1http://x", ""},
        {"http:", ""},
        {"https://exa mple.org", ""},     // a space anywhere
        {"https://example.org\n", ""},    // a control character
        {"ht_tp://example.org", ""},      // not a scheme character
    };
    for (const auto& [url, scheme] : cases) {
        EXPECT_EQ(Url::Scheme(url), scheme) << url;
    }
    // Stricter than Scheme: it must be a web scheme, followed by two slashes and a host that is
    // not empty.
    EXPECT_TRUE(Url::IsWebAddress("http://127.0.0.1:8080/x"));
    EXPECT_FALSE(Url::IsWebAddress("https:///no-host"));
    EXPECT_FALSE(Url::IsWebAddress("https:example.org"));
    EXPECT_FALSE(Url::IsWebAddress("market://details?id=x"));
}

TEST(UrlTest, FormsEncodeEveryReservedByte) {
    EXPECT_EQ(Url::Encode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(Url::Encode("a b&c=d+e%/?#"), "a%20b%26c%3Dd%2Be%25%2F%3F%23");
    // Works on UTF-8 bytes, not characters: each of these two syllables is three bytes and gives
    // three escapes.
    EXPECT_EQ(Url::Encode("캐쉬"), "%EC%BA%90%EC%89%AC");
    // Names are encoded like values, a space becomes %20 rather than a plus, and an empty value
    // keeps its equals sign.
    EXPECT_EQ(Url::EncodeForm({{"idx", "ab12"}, {"game id", "7&8"}, {"e", ""}}),
              "idx=ab12&game%20id=7%268&e=");
    EXPECT_EQ(Url::EncodeForm({}), "");
}
