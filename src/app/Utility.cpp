/*
 * Formats numbers and local times as text, reads times back, and scales colours and touch points;
 * no state is kept between calls. Both float formats go through FormatDecimals, which rounds
 * decimal digits held as text. StringToDateTime reads the layout that DateTimeToString writes and
 * falls back to LocalMidnight, which counts back from the day that Now reports.
 */
#include "app/Utility.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"

namespace {

using namespace std::chrono;

// the start of today, local time, less the given days
Utility::DateTime LocalMidnight(int daysBefore) {
    const auto today = floor<days>(Utility::Now());
    return Utility::DateTime(today - days(daysBefore));
}

// reads an unsigned field of minDigits..maxDigits digits
bool Field(std::string_view& s, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    // Reading stops after maxDigits, so a longer run of digits leaves its tail for the caller's
    // next check to refuse.
    while (digits < maxDigits && !s.empty() && s.front() >= '0' && s.front() <= '9') {
        out = out * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits >= minDigits;
}

bool Separator(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) {
        return false;
    }
    s.remove_prefix(1);
    return true;
}

}  // namespace

engine::Color Utility::GetColor255(float r, float g, float b, float a) {
    return {r * _rgb255to1, g * _rgb255to1, b * _rgb255to1, a * _rgb255to1};
}

glm::vec2 Utility::ConvertMousePointToUIPoint(const glm::vec2& mousePosition) {
    const int height = engine::Screen::height();
    // Without a positive height the point passes unscaled, which avoids dividing by zero. At
    // height 1500, (800, 600) becomes (400, 300).
    if (height <= 0) {
        return mousePosition;
    }
    return mousePosition * (750.0f / static_cast<float>(height));
}

std::string Utility::GetLeadingZerosNumber(std::int64_t number) {
    const bool negative = number < 0;
    // the magnitude as unsigned, so the most negative number works too
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

std::string Utility::GetDecimalMarkNumber(std::int64_t number) {
    const bool negative = number < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left, this one included, form whole groups of three:
        // "1234567" gets one before 2 and one before 5. The i > 0 test keeps "123456" from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string Utility::FormatDecimals(float number, int decimals) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number < 0 ? "-Infinity" : "Infinity";
    }
    if (number == 0.0f) {
        return "0";
    }
    // a float carries 7 significant digits; those are rounded to the decimals asked for
    char buffer[32];
    // The text has a fixed shape, such as "1.234000e+01": the first digit at p[0], six more from
    // p[2], the exponent with its sign from p[9].
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(number));
    const bool negative = buffer[0] == '-';
    const char* p = buffer + (negative ? 1 : 0);
    std::string digits;
    digits += p[0];
    digits.append(p + 2, 6);
    const int exponent = std::atoi(p + 9);
    // digits[i] has the place value 10^(exponent − i); keep places down to 10^−decimals
    const int keep = exponent + 1 + decimals;
    // keep counts the leading digits that survive: 12.34 with one decimal gives 1 + 1 + 1 = 3.
    // Below 0 the value is too small for rounding to reach the last decimal; at exactly 0 it still
    // can, as 0.05 with one decimal becomes 0.1.
    if (keep < 0) {
        return "0";
    }
    std::string kept = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(keep)));
    int intDigits = exponent + 1;
    if (static_cast<size_t>(keep) < digits.size() && digits[static_cast<size_t>(keep)] >= '5') {
        // round half away from zero, carrying to the left
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[static_cast<size_t>(i)];
        } else {
            // Either all kept digits were 9 or none was kept. For 9.96 with one decimal, "99" has
            // become "00"; the new 1 makes it "100" with two integer digits, so 10.0.
            kept.insert(kept.begin(), '1');
            ++intDigits;
        }
    }
    // Large values have more places than digits: 1234567890 with two decimals keeps seven digits
    // and needs five zeros to fill twelve places.
    kept.append(
        static_cast<size_t>(std::max(0, intDigits + decimals - static_cast<int>(kept.size()))),
        '0');
    // split at the point: integer places, then decimals
    std::string integer;
    std::string fraction;
    if (intDigits > 0) {
        integer = kept.substr(0, static_cast<size_t>(intDigits));
        fraction = kept.substr(static_cast<size_t>(intDigits));
    } else {
        integer = "0";
        // Zeros between the point and the first digit are restored here: 0.05 with two decimals
        // has intDigits -1, so "5" becomes "05".
        fraction = std::string(static_cast<size_t>(-intDigits), '0') + kept;
    }
    fraction = fraction.substr(0, static_cast<size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    const size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
    // A negative value that rounds to nothing loses its sign: -0.04 with one decimal gives "0".
    const bool zero = integer == "0" && fraction.empty();
    std::string out = (negative && !zero ? "-" : "") + integer;
    if (!fraction.empty()) {
        out += "." + fraction;
    }
    return out;
}

std::string Utility::GetFloat2String(float number) {
    return FormatDecimals(number, 2);
}

std::string Utility::GetFloat1String(float number) {
    return FormatDecimals(number, 1);
}

std::string Utility::DateTimeToString(DateTime date) {
    // floor rounds towards the past, so the time of day stays non-negative before 1970 too.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{date - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d/%02u/%02u %02d:%02d:%02d",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

Utility::DateTime Utility::StringToDateTime(std::string_view timeString) {
    if (timeString.empty()) {
        return LocalMidnight(10);
    }
    std::string_view s = timeString;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    const bool read = Field(s, 4, 4, y) && Separator(s, '/') && Field(s, 1, 2, mo) &&
                      Separator(s, '/') && Field(s, 1, 2, d) && Separator(s, ' ') &&
                      Field(s, 1, 2, h) && Separator(s, ':') && Field(s, 1, 2, mi) &&
                      Separator(s, ':') && Field(s, 1, 2, sec) && s.empty();
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)),
                             day(static_cast<unsigned>(d))};
    // ymd.ok() refuses days that the month lacks, such as 2023/02/29, which pass the digit counts.
    if (!read || !ymd.ok() || h > 23 || mi > 59 || sec > 59) {
        std::string line = "'";
        line.append(timeString)
            .append("' is not a date and time (yyyy/MM/dd HH:mm:ss); using ten days ago");
        engine::Debug::Log(line);
        return LocalMidnight(10);
    }
    return DateTime(local_days(ymd).time_since_epoch() + hours(h) + minutes(mi) + seconds(sec));
}

Utility::DateTime Utility::Now() {
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // localtime_r has already applied the time zone, so the fields are joined as plain local time.
    // tm_year counts from 1900 and tm_mon from 0.
    const year_month_day ymd{year(local.tm_year + 1900),
                             month(static_cast<unsigned>(local.tm_mon + 1)),
                             day(static_cast<unsigned>(local.tm_mday))};
    return DateTime(local_days(ymd).time_since_epoch() + hours(local.tm_hour) +
                    minutes(local.tm_min) + seconds(local.tm_sec));
}
