#pragma once
// Number and date formats, colours and touch points, as the labels and the
// cloud save time use them. Numbers follow the invariant culture: "." as the
// decimal point, "," between thousands, halves rounded away from zero.

#include <chrono>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

class Utility {
public:
    /// A local date and time, to the second.
    using DateTime = std::chrono::local_seconds;

    static constexpr float _rgb255to1 = 1.0f / 255.0f;

    /// A colour from 0–255 components.
    static engine::Color GetColor255(float r, float g, float b, float a);
    /// A screen point in pixels scaled by 750 / screen height: units of a
    /// 750-unit-high layout.
    static glm::vec2 ConvertMousePointToUIPoint(const glm::vec2& mousePosition);
    /// At least two digits, zero-padded: 7 → "07", 123 → "123", −7 → "-07".
    static std::string GetLeadingZerosNumber(std::int64_t number);
    /// Up to two decimals, trailing zeros and a bare point dropped: 3 → "3", 2.5 → "2.5".
    static std::string GetFloat2String(float number);
    /// Up to one decimal: 9.96 → "10", 12.34 → "12.3". The ride clock uses it.
    static std::string GetFloat1String(float number);
    /// Thousands separators, no decimals: 1234567 → "1,234,567".
    static std::string GetDecimalMarkNumber(std::int64_t number);
    /// "yyyy/MM/dd HH:mm:ss", 24-hour clock.
    static std::string DateTimeToString(DateTime date);
    /// Reads "yyyy/MM/dd HH:mm:ss" (one-digit month, day and time fields are
    /// accepted). "" gives the start of today less 10 days; so does text that
    /// does not read as a date, with a log line.
    static DateTime StringToDateTime(std::string_view timeString);
    /// The local time now.
    static DateTime Now();

    /// The custom format "0.#…" with the given number of optional decimals.
    static std::string FormatDecimals(float number, int decimals);
};
