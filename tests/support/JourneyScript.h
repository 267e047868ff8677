#pragma once
// A keyboard-only journey through the real game, as a script: Tab shows the
// focus on the menu's first control (the gold counter, top left), Shift+Tab
// wraps round to the last one, Play, and Return opens the stage select, where five
// Tabs reach stage 1 and Return plays it; in the ride Return goes
// through the first-ride tutorial, the pause key pauses, two down arrows reach
// the pause panel's stage list button and Return goes back to the menu.
// Frames are at 60 per second from the start (the menu shows at frame 180).

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace testing_support {

/// Frames the journey needs, back in the menu at its end.
constexpr int kKeyJourneyFrames = 620;

inline std::string KeyJourneyScript() {
    // (frame, key, down): Shift is held over the Tab that follows it
    const std::vector<std::tuple<int, const char*, bool>> keys = {
        {200, "Tab", true},        {201, "Tab", false},      {203, "Shift", true},
        {204, "Tab", true},        {205, "Tab", false},      {206, "Shift", false},
        {210, "Return", true},     {211, "Return", false},   {240, "Tab", true},
        {241, "Tab", false},       {244, "Tab", true},       {245, "Tab", false},
        {248, "Tab", true},        {249, "Tab", false},      {252, "Tab", true},
        {253, "Tab", false},       {256, "Tab", true},       {257, "Tab", false},
        {270, "Return", true},     {271, "Return", false},   {360, "Return", true},
        {361, "Return", false},    {400, "Return", true},    {401, "Return", false},
        {460, "Pause", true},      {461, "Pause", false},    {520, "DownArrow", true},
        {521, "DownArrow", false}, {525, "DownArrow", true}, {526, "DownArrow", false},
        {540, "Return", true},     {541, "Return", false}};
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
