// Number, date, colour and point formats.

#include <gtest/gtest.h>

#include "app/Utility.h"
#include "engine/core/Screen.h"

namespace {

using namespace std::chrono;

// Checks the app's conversion helpers against fixed expected results: numbers to short decimal,
// padded and grouped text, dates to text and back, colour channels from 0..255 to 0..1, and mouse
// pixels to UI points. The tests do not depend on each other. The one piece of shared state they
// set is the engine's screen size, which has to be in place before a mouse point is converted.
TEST(UtilityTest, NumberFormats) {
    const std::tuple<float, const char*, const char*> decimals[] = {
        // number, GetFloat1String, GetFloat2String
        {9.96f, "10", "9.96"},
        {3.0f, "3", "3"},
        {12.34f, "12.3", "12.34"},
        {0.05f, "0.1", "0.05"},
        {0.25f, "0.3", "0.25"},
        {2.675f, "2.7", "2.68"},
        {0.004f, "0", "0"},
        {0.005f, "0", "0.01"},
        {-1.25f, "-1.3", "-1.25"},
        {-0.01f, "0", "-0.01"},
        {0.0f, "0", "0"},
        {99.95f, "100", "99.95"},
        {123456.7f, "123456.7", "123456.7"},
        {1e9f, "1000000000", "1000000000"},
        {59.99f, "60", "59.99"},
        {0.96f, "1", "0.96"},
    };
    // Rounding follows the decimal as written, halves away from zero: 2.675f is stored slightly
    // below 2.675, yet two places give 2.68. Trailing zeros are dropped, and a value that rounds
    // to zero loses its sign, so -0.01 gives "0" at one place.
    for (const auto& [number, one, two] : decimals) {
        EXPECT_EQ(Utility::GetFloat1String(number), one) << number;
        EXPECT_EQ(Utility::GetFloat2String(number), two) << number;
    }
    EXPECT_EQ(Utility::GetLeadingZerosNumber(7), "07");
    EXPECT_EQ(Utility::GetLeadingZerosNumber(0), "00");
    EXPECT_EQ(Utility::GetLeadingZerosNumber(123), "123");
    // The minus sign is not counted in the padding: the digits alone are filled to two places.
    EXPECT_EQ(Utility::GetLeadingZerosNumber(-7), "-07");
    EXPECT_EQ(Utility::GetDecimalMarkNumber(0), "0");
    EXPECT_EQ(Utility::GetDecimalMarkNumber(999), "999");
    EXPECT_EQ(Utility::GetDecimalMarkNumber(1000), "1,000");
    EXPECT_EQ(Utility::GetDecimalMarkNumber(1234567), "1,234,567");
    EXPECT_EQ(Utility::GetDecimalMarkNumber(-37766), "-37,766");
    // INT64_MIN has no positive counterpart in 64 bits, so grouping cannot simply negate the
    // number first.
    EXPECT_EQ(Utility::GetDecimalMarkNumber(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(UtilityTest, DatesReadBackAsWritten) {
    const Utility::DateTime date{local_days(2024y / March / 5) + 7h + 4min + 9s};
    EXPECT_EQ(Utility::DateTimeToString(date), "2024/03/05 07:04:09");
    EXPECT_EQ(Utility::StringToDateTime("2024/03/05 07:04:09"), date);
    EXPECT_EQ(Utility::StringToDateTime("2024/3/5 7:04:09"), date);
    EXPECT_EQ(Utility::StringToDateTime("2023/12/31 23:59:59"),
              Utility::DateTime{local_days(2023y / December / 31) + 23h + 59min + 59s});

    // "" and text that is not a date: midnight ten days ago
    const auto tenDaysAgo = floor<days>(Utility::Now()) - days(10);
    // Each text fails for its own reason: empty, no date at all, a day February lacks, hour 24, no
    // seconds, and dashes for slashes.
    for (const char* text : {"", "yesterday", "2024/02/30 10:00:00", "2024/01/01 24:00:00",
                             "2024/01/01 10:00", "2024-01-01 10:00:00"}) {
        const Utility::DateTime parsed = Utility::StringToDateTime(text);
        // a run that crosses midnight may see the next day
        EXPECT_TRUE(parsed == tenDaysAgo || parsed == tenDaysAgo + days(1)) << text;
    }
}

TEST(UtilityTest, ColoursAndPoints) {
    // Channels are divided by 255: 51 / 255 is 0.2 and 128 / 255 is about 0.502.
    const engine::Color c = Utility::GetColor255(255, 0, 51, 128);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_NEAR(c.a, 0.502f, 0.001f);
    engine::Screen::SetSize(450, 800);
    // Both coordinates shrink by the same factor, 0.9375: 400 becomes 375 and 800 becomes 750.
    const glm::vec2 p = Utility::ConvertMousePointToUIPoint({400.0f, 800.0f});
    EXPECT_FLOAT_EQ(p.x, 375.0f);
    EXPECT_FLOAT_EQ(p.y, 750.0f);
}

}  // namespace
