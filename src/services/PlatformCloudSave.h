#pragma once
// The cloud copy of the profile: on the android flavour a saved game "gameData"
// of the games service, on ios the key-value store's "gameData" and "saveTime".
// UserData::SaveData(true, …) and UserData::CloudLoad reach it; on the desktop
// flavour nothing does (the profile logs "Not supported in editor").
//
// One upload and one download can be pending at a time; starting another
// replaces the pending callbacks. Every answer arrives on the main loop. A
// download that does not decode leaves the live profile as it was and runs the
// failure callback, so a screen that covered itself with the loading overlay
// takes it off again. Its state belongs to the run (engine::Runtime).

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gamesvc/SavedGame.h"

class PlatformCloudSave {
public:
    using Callback = std::function<void()>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// The name of the saved game, and the key-value store's keys.
    static constexpr const char* kSavedGameName = "gameData";
    static constexpr const char* kGameDataKey = "gameData";
    static constexpr const char* kSaveTimeKey = "saveTime";

    /// The profile bytes being uploaded, or last downloaded.
    static std::vector<std::uint8_t>& gameData();

    /// A cloud copy exists (result of the last check or upload).
    static bool isGameData();
    /// Local time of the cloud copy, "yyyy/MM/dd HH:mm:ss", or "".
    static const std::string& lastSaveTime();

    /// The player is signed in to the games service.
    static bool IsLogin();
    /// Refreshes isGameData and lastSaveTime; the settings page's save/load row is
    /// hidden until the games service answers.
    static void GetIsGameData();
    /// Upload of one encoding of the profile (its bytes and their Base64 text).
    static void SaveToCloud(const std::vector<std::uint8_t>& byteArr, const std::string& dataStr,
                            bool withLogin, Callback _onSaveStart, Callback _onSaveSuccess,
                            Callback _onSaveFailed);
    /// Download; the copy goes to UserData::OverwriteData.
    static void LoadFromCloud(bool withLogin, Callback _onLoadStart, Callback _onLoadSuccess,
                              Callback _onLoadFailed);

    // --- the steps of the games-service exchange ---
    static void OpenSavedGame(const std::string& fileName, bool isSave);
    static void OnSavedGameOpenedToSave(platform::SavedGameRequestStatus status,
                                        const platform::SavedGame& game);
    static void SaveGame(const platform::SavedGame& game, const std::vector<std::uint8_t>& data,
                         std::chrono::milliseconds totalPlaytime);
    static void OnSavedGameWrittern(platform::SavedGameRequestStatus status,
                                    const platform::SavedGame& game);
    static void OnSavedGameOpenedToRead(platform::SavedGameRequestStatus status,
                                        const platform::SavedGame& game);
    static void LoadGameData(const platform::SavedGame& game);
    static void OnSavedGameDataRead(platform::SavedGameRequestStatus status,
                                    const std::vector<std::uint8_t>& data);

    /// The settings page tells cloud save it exists: saveLoadSlot shows (true) or
    /// hides (false) its save/load row. An empty function: the page is gone.
    static void SetSettingsPanel(std::function<void(bool)> saveLoadSlot);
    static bool HasSettingsPanel();

    /// "yyyy/MM/dd HH:mm:ss" of a moment in local time.
    static std::string FormatLocalTime(std::chrono::system_clock::time_point moment);
    /// Tests: the clock that gives "now" for uploads (system clock when empty).
    static void SetClock(Clock clock);
};
