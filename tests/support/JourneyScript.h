#pragma once
// A keyboard-only journey through the real game, as a script: Tab shows the
// focus on the menu's first control (the gold counter, top left), Shift+Tab
// wraps round to the last one, Play, and Return plays; in the ride Return goes
// through the first-ride tutorial, the pause key pauses, two down arrows reach
// the pause panel's stage list button and Return goes back to the menu.
// Frames are at 60 per second from the start (the menu shows at frame 180).

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace testing_support {

inline std::string KeyJourneyScript() {
    // (frame, key, down): Shift is held over the Tab that follows it
    const std::vector<std::tuple<int, const char*, bool>> keys = {
        {200, "Tab", true},        {201, "Tab", false},      {203, "Shift", true},
        {204, "Tab", true},        {205, "Tab", false},      {206, "Shift", false},
        {210, "Return", true},     {211, "Return", false},   {300, "Return", true},
        {301, "Return", false},    {340, "Return", true},    {341, "Return", false},
        {400, "Pause", true},      {401, "Pause", false},    {460, "DownArrow", true},
        {461, "DownArrow", false}, {465, "DownArrow", true}, {466, "DownArrow", false},
        {480, "Return", true},     {481, "Return", false}};
    std::string json = "[";
    for (const auto& [frame, key, down] : keys) {
        if (json.size() > 1) {
            json += ",\n";
        }
        json += "{\"frame\": " + std::to_string(frame) + ", \"key\": \"" + key +
                "\", \"action\": \"" + (down ? "down" : "up") + "\"}";
    }
    return json + "]\n";
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
