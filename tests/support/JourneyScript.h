#pragma once
// A keyboard-only journey through the real game, as a script: Tab shows the
// focus on the menu's Play button and Return plays; in the ride Return goes
// through the first-ride tutorial, the pause key pauses, two down arrows reach
// the pause panel's stage list button and Return goes back to the menu.
// Frames are at 60 per second from the start (the menu shows at frame 180).

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline std::string KeyJourneyScript() {
    const std::vector<std::pair<int, const char*>> presses = {
        {200, "Tab"},   {205, "Return"},    {300, "Return"},    {340, "Return"},
        {400, "Pause"}, {460, "DownArrow"}, {465, "DownArrow"}, {480, "Return"}};
    std::string json = "[";
    for (const auto& [frame, key] : presses) {
        if (json.size() > 1) {
            json += ",\n";
        }
        json += "{\"frame\": " + std::to_string(frame) + ", \"key\": \"" + key +
                "\", \"action\": \"down\"},\n{\"frame\": " + std::to_string(frame + 1) +
                ", \"key\": \"" + key + "\", \"action\": \"up\"}";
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
