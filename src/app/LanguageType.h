#pragma once
// The game's sixteen languages; the value is the index stored under "LocalizationIndex".

enum class LanguageType : int {
    English = 0,
    Korean = 1,
    Japaness = 2,
    Chiness_Simplified = 3,
    Chiness_Traditional = 4,
    German = 5,
    Italian = 6,
    Spanish = 7,
    French = 8,
    Indonesian = 9,
    Portuguese = 10,
    Vietnamese = 11,
    Turkish = 12,
    Thai = 13,
    Russian = 14,
    Hindi = 15,
};

inline constexpr int kLanguageCount = 16;
