#pragma once
// Where the window was and how big, and whether it was fullscreen, kept in the
// data folder ("window.json") from one run to the next. A missing or damaged
// file gives the defaults; a place that fits no display any more is moved back
// onto the first one.

#include <filesystem>
#include <vector>

namespace engine {

struct WindowPlacement {
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMinWidth = 240;
    static constexpr int kMinHeight = 320;

    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    bool hasPosition = false;  // false: centred
    int x = 0;
    int y = 0;
    int width = 450;
    int height = 800;
    bool fullscreen = false;

    /// The stored placement, or the defaults (a damaged file is logged).
    static WindowPlacement Load(const std::filesystem::path& file);
    bool Save(const std::filesystem::path& file) const;
    /// At least the minimum size, at most a display's; a window whose title bar
    /// would lie off every display is centred again.
    WindowPlacement FitTo(const std::vector<Area>& displays) const;
};

}  // namespace engine
