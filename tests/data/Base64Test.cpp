// Base64 of the stored profile.

#include <gtest/gtest.h>

#include "data/Base64.h"
#include "data/ProfileFormatError.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Base64Test, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
    }
    // all 256 byte values survive, with the two last alphabet letters in use
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<std::uint8_t>(255 - i));
    }
    const std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, WhitespaceIsSkippedAnywhere) {
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmE =\n"), Bytes("fooba"));
    EXPECT_EQ(Base64::Decode("\tZ m 9 v\fY\vg=="), Bytes("foob"));
}

TEST(Base64Test, MalformedTextIsRefused) {
    const char* bad[] = {
        "Zm9",       // not whole groups
        "Zm9vY",     // one symbol left over
        "Zm9v!mFy",  // not in the alphabet
        "Zm9vYmFy\x80",
        "Z===",      // padding too early
        "Zg==Zm9v",  // data after padding
        "Zg=a",      // data after padding in the same group
        "====",
    };
    for (const char* text : bad) {
        EXPECT_THROW(Base64::Decode(text), ProfileFormatError) << text;
    }
    EXPECT_THROW(Base64::Decode("Zm9vYmFy", 7), ProfileFormatError) << "longer than the limit";
}

}  // namespace
