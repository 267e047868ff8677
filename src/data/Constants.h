#pragma once
// Fixed values that need no loading: curved-world shader offsets and resource
// path pieces by theme and difficulty, UI colours and cloud-store keys.

#include <array>
#include <cstdint>

#include "data/UserConfig.h"
#include "engine/core/Color.h"

class Constants {
public:
    /// Sent as the "gameid" form field to the user-support service.
    static constexpr const char* gameId = "4127";
    /// The physics layer the steering ray hits.
    static constexpr const char* staticBackgroundLayerName = "StaticBackground";
    /// Units between consecutive road pieces along the track.
    static constexpr std::int32_t roadLength = 10;
    /// Units between consecutive theme scenery pieces.
    static constexpr std::int32_t propLength = 60;

    /// The curved-world material parameter "_QOffset" by GameTheme.
    static constexpr std::array<float, UserConfig::themeCount> curvedShaderXValue{7, 7, -7, 7, -7};
    /// The curved-world material parameter "_yOffset" by GameTheme.
    static constexpr std::array<float, UserConfig::themeCount> curvedShaderYValue{-10, -10, -10,
                                                                                  -10, -10};
    /// Resource-path piece of a theme, by GameTheme.
    static constexpr std::array<const char*, UserConfig::themeCount> themePathStr{
        "WheatField", "Jungle", "Railroad", "Lava", "Snow"};
    /// Resource-path piece of a difficulty, by GameDifficulty.
    static constexpr std::array<const char*, UserConfig::difficultyCount> difficultyPathStr{
        "Easy", "Normal", "Hard"};

    /// The two colours the remaining-time text flashes between.
    static constexpr std::array<engine::Color, 2> remainTimeColor{
        engine::Color(0.9433962f, 0.1612291f, 0.0f, 1.0f),
        engine::Color(0.9450980f, 0.7804980f, 0.0f, 1.0f)};
    /// Tint of an unavailable bike or stage in the menus.
    static constexpr engine::Color uiNoneActiveColor{0.6901961f, 0.6901961f, 0.6901961f, 1.0f};

    /// Key-value cloud store keys of the profile and of its save time.
    static constexpr const char* iCloudKey = "gameData";
    static constexpr const char* iCloudSaveTimeKey = "saveTime";
    /// Name of the saved game of the games service.
    static constexpr const char* AOSCloudKey = "gameData";
};
