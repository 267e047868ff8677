#pragma once
// The player profile: currencies, the current selection, owned bikes and their
// upgrade levels, and the progress of every stage. There is one live profile,
// UserData::Instance(); the screens and the ride change its fields directly and call
// SaveData, which stores the whole record under the preference "GameData" as
// Base64 of a serialised object graph (docs/architecture.md, "Stored profile").
//
// OverwriteData and LoadData replace the live object: never keep a pointer to
// it, or to one of its StageInfo records, across those calls.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/StageInfo.h"
#include "data/UserConfig.h"

class UserData {
public:
    using Callback = std::function<void()>;
    template <class T>
    using ByBike = std::array<T, UserConfig::bikeCount>;
    using StageTable = std::vector<std::vector<StageInfo>>;

    /// The preference key of the stored profile.
    static constexpr const char* gameDataKey = "GameData";
    /// Stored profiles that did not decode are kept under this prefix + UTC time.
    static constexpr const char* corruptKeyPrefix = "GameData.corrupt.";
    /// A stored text longer than this is kept aside without being read.
    static constexpr size_t maxStoredTextBytes = 4u << 20;

    // --- the stored record, in stored order ---
    std::int32_t gold = 0;
    std::int32_t cash = 0;
    std::int32_t star = 0;
    UserConfig::GameTheme selectedTheme = UserConfig::GameTheme::WheatField;
    UserConfig::GameDifficulty selectedDifficultyIndex = UserConfig::GameDifficulty::Easy;
    UserConfig::BikeType currentBikeType = UserConfig::BikeType::Reitwagen;
    /// 0 to 19.
    std::int32_t selectedStageIndex = 0;
    /// Carried through every load and save; nothing reads it.
    bool isPackageBuy = false;
    ByBike<bool> bikeUnlock{};
    /// Upgrade levels, 0 to 5.
    ByBike<std::int32_t> bikeEngineLevel{};
    ByBike<std::int32_t> bikeHandlingLevel{};
    ByBike<std::int32_t> bikeExtraGoldLevel{};
    ByBike<std::int32_t> bikeBoostLevel{};
    /// [GameTheme][GameDifficulty].
    StageTable stageUnlockInfo;

    bool operator==(const UserData&) const = default;

    // --- the live profile ---
    static UserData* Instance();
    static void SetInstance(std::unique_ptr<UserData> data);
    /// Creates an empty profile (zeros, nothing owned, no stages) if there is none.
    static void Initialize();
    /// Loads the stored profile, or sets up a new player. A stored profile that
    /// does not decode is kept aside under corruptKeyPrefix + UTC time, the log
    /// says so, and a new player starts (and is stored at once).
    static void LoadData();
    /// New-player set-up of the live profile: Reitwagen owned, all levels 0, stages reset.
    static void NoDataInitalize();
    /// Rebuilds the live profile's stageUnlockInfo to the new-player state.
    static void StageSetUp();

    /// Encodes the profile as a save would, storing nothing: the storage of the encoding is
    /// made, so a save in a later frame allocates nothing (a ride calls it as it starts).
    static void PrepareSave();
    /// Stores the live profile under "GameData"; with isCloud also hands it to
    /// cloud save (on the desktop flavour, or with no cloud save linked in, that
    /// only logs "Not supported in editor"). The trace's "profile" line says
    /// "saved" only when the text is on disk.
    static void SaveData(bool isCloud, bool withLogin, Callback onSaveStart = {},
                         Callback onSaveSuccess = {}, Callback onSaveFailed = {});
    static void CloudSave(const std::vector<std::uint8_t>& byteArr, const std::string& gameData,
                          bool withLogin, Callback onSaveStart, Callback onSaveSuccess,
                          Callback onSaveFailed);
    static void CloudLoad(bool withLogin, Callback onLoadStart = {}, Callback onLoadSuccess = {},
                          Callback onLoadFailed = {});
    /// Replaces the live profile with a decoded stream and stores it. False (and
    /// a log line) when the stream does not decode; the live profile then stays.
    static bool OverwriteData(std::span<const std::uint8_t> loadedData);

    /// Where CloudSave and CloudLoad hand over on the android and ios flavours.
    /// Cloud save sits above the profile's layer and installs itself at start-up.
    struct CloudHooks {
        std::function<void(const std::vector<std::uint8_t>&, const std::string&, bool, Callback,
                           Callback, Callback)>
            save;
        std::function<void(bool, Callback, Callback, Callback)> load;
    };
    static void SetCloudHooks(CloudHooks hooks);

    // --- the stored form ---
    static std::vector<std::uint8_t> ObjectToByteArray(const UserData& obj);
    /// Throws ProfileFormatError. Values out of range are replaced by new-player
    /// values and members missing from older profiles take new-player values;
    /// each such repair is written to the log.
    static std::unique_ptr<UserData> ByteArrayToObject(std::span<const std::uint8_t> bytes);
    /// Base64 of ObjectToByteArray: the text stored under "GameData".
    static std::string ToStoredText(const UserData& obj);
    /// Throws ProfileFormatError.
    static std::unique_ptr<UserData> FromStoredText(std::string_view text);

    // --- new-player values ---
    /// A new player's profile (what LoadData gives with an empty store).
    static UserData NewPlayer();
    /// The new-player stage table: 5 themes × 3 difficulties × 20 stages, all
    /// Lock, WheatField Easy open with its stage 0 Unlock.
    static StageTable NewStageTable();

    // --- stage progress ---
    StageInfo& GetStageInfo(UserConfig::GameTheme theme, UserConfig::GameDifficulty diff);
    /// The record of selectedTheme and selectedDifficultyIndex.
    StageInfo& GetCurrentStageInfo();
    StageTable& GetStageInfo() { return stageUnlockInfo; }
};
