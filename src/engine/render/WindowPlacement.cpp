/*
 * Carries a window's place, size and fullscreen state from one run to the next as a small JSON
 * object, and fits what was stored to the displays at hand. Load fills a second object and hands
 * it over once the whole file has been read, so the caller gets the stored values or the defaults,
 * not a mix. Save omits the place when there is none, and Load reads that absence as centred. Load
 * knows nothing of displays, so a loaded placement needs FitTo before it can be relied on to be
 * visible.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

WindowPlacement WindowPlacement::Load(const std::filesystem::path& file) {
    WindowPlacement placement;
    std::ifstream in(file);
    if (!in) {
        return placement;  // the first run
    }
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        WindowPlacement stored;
        stored.width = doc.at("width").get<int>();
        stored.height = doc.at("height").get<int>();
        stored.fullscreen = doc.at("fullscreen").get<bool>();
        // One coordinate without the other counts as no position.
        if (doc.contains("x") && doc.contains("y")) {
            stored.hasPosition = true;
            stored.x = doc.at("x").get<int>();
            stored.y = doc.at("y").get<int>();
        }
        if (stored.width <= 0 || stored.height <= 0) {
            throw std::out_of_range("size is not positive");
        }
        placement = stored;
    } catch (const std::exception& e) {
        Debug::LogWarning("window: " + file.string() + " is damaged (" + e.what() +
                          "); the window starts at its default place");
    }
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
    nlohmann::ordered_json doc;
    if (hasPosition) {
        doc["x"] = x;
        doc["y"] = y;
    }
    doc["width"] = width;
    doc["height"] = height;
    doc["fullscreen"] = fullscreen;
    // written beside and renamed over: a crash mid-write leaves the old file whole
    const std::filesystem::path temp = std::filesystem::path(file).concat(".new");
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump() << '\n';
        if (!out) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

WindowPlacement WindowPlacement::FitTo(const std::vector<Area>& displays) const {
    WindowPlacement fitted = *this;
    if (displays.empty()) {
        return fitted;
    }
    int maxWidth = 0;
    int maxHeight = 0;
    for (const Area& d : displays) {
        maxWidth = std::max(maxWidth, d.width);
        maxHeight = std::max(maxHeight, d.height);
    }
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires:
    // a display 200 wide gives the bounds 240 and 240.
    fitted.width = std::clamp(width, kMinWidth, std::max(kMinWidth, maxWidth));
    fitted.height = std::clamp(height, kMinHeight, std::max(kMinHeight, maxHeight));
    if (!hasPosition) {
        return fitted;
    }
    // the top strip of the window (where a title bar is grabbed) must show on some display
    constexpr int kGrip = 32;
    // On a display at 0 that is 1920 wide, a 450 wide window at x = -400 passes (50 > 32), while x
    // = -420 fails (30 > 32).
    const bool onSomeDisplay = std::any_of(displays.begin(), displays.end(), [&](const Area& d) {
        return x + fitted.width > d.x + kGrip && x < d.x + d.width - kGrip && y + kGrip > d.y &&
               y < d.y + d.height - kGrip;
    });
    if (!onSomeDisplay) {
        fitted.hasPosition = false;
    }
    return fitted;
}

}  // namespace engine
