#include "data/UserData.h"

#include <chrono>
#include <ctime>
#include <exception>

#include "data/Base64.h"
#include "data/NrbfWriter.h"
#include "data/ProfileDecoder.h"
#include "data/ProfileEncoder.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace {

// the profile this run plays with
struct LiveProfile {
    static constexpr int kRuntimeRank = 50;
    static constexpr const char* kRuntimeName = "profile";
    std::unique_ptr<UserData> data;
};

std::unique_ptr<UserData>& Live() {
    return engine::Runtime::Part<LiveProfile>().data;
}

std::unique_ptr<UserData> Decode(std::span<const std::uint8_t> bytes) {
    ProfileDecoder::Result result = ProfileDecoder::Decode(bytes);
    for (const std::string& line : result.repairs) {
        engine::Debug::LogWarning("profile: " + line);
    }
    return std::make_unique<UserData>(std::move(result.data));
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// keeps an undecodable stored profile under a key of its own; returns that key
std::string KeepAside(const std::string& text) {
    const std::string base = std::string(UserData::corruptKeyPrefix) + UtcStamp();
    std::string key = base;
    for (int n = 2; engine::PlayerPrefs::HasKey(key); ++n) {
        key = base + "." + std::to_string(n);
    }
    engine::PlayerPrefs::SetString(key, text);
    engine::PlayerPrefs::Save();
    return key;
}

}  // namespace

UserData* UserData::Instance() {
    return Live().get();
}

void UserData::SetInstance(std::unique_ptr<UserData> data) {
    Live() = std::move(data);
}

void UserData::Initialize() {
    if (!Live()) {
        Live() = std::make_unique<UserData>();
    }
}

void UserData::LoadData() {
    Initialize();
    const std::string text = engine::PlayerPrefs::GetString(gameDataKey, "");
    if (text.empty()) {
        engine::Debug::Log("No Data");
        NoDataInitalize();
        return;
    }
    engine::Debug::Log("Data Exist");
    try {
        SetInstance(FromStoredText(text));
    } catch (const std::exception& e) {
        // ProfileFormatError, or anything else the read may throw: the game goes on either way
        const std::string key = KeepAside(text);
        engine::Debug::LogError("the stored profile does not load (" + std::string(e.what()) +
                                "); it is kept under \"" + key + "\" and a new player starts");
        NoDataInitalize();
        // stored at once, so the next start does not keep the same text aside again
        SaveData(false, false);
    }
}

void UserData::NoDataInitalize() {
    Initialize();
    UserData& d = *Instance();
    d.bikeUnlock.fill(false);
    d.bikeUnlock[0] = true;
    StageSetUp();
    d.bikeEngineLevel.fill(0);
    d.bikeHandlingLevel.fill(0);
    d.bikeExtraGoldLevel.fill(0);
    d.bikeBoostLevel.fill(0);
}

void UserData::StageSetUp() {
    Initialize();
    Instance()->stageUnlockInfo = NewStageTable();
}

UserData::StageTable UserData::NewStageTable() {
    StageTable table;
    for (int theme = 0; theme < UserConfig::themeCount; ++theme) {
        std::vector<StageInfo> difficulties;
        for (int diff = 0; diff < UserConfig::difficultyCount; ++diff) {
            difficulties.emplace_back(static_cast<UserConfig::GameTheme>(theme),
                                      static_cast<UserConfig::GameDifficulty>(diff),
                                      UserConfig::stageCountPerLevel);
        }
        table.push_back(std::move(difficulties));
    }
    StageInfo& first = table[0][0];
    first.isPlayAvailable = true;
    first.stageUnlock[0] = Stage::Unlock;
    return table;
}

UserData UserData::NewPlayer() {
    UserData d;
    d.bikeUnlock[0] = true;
    d.stageUnlockInfo = NewStageTable();
    return d;
}

void UserData::SaveData(bool isCloud, bool withLogin, Callback onSaveStart, Callback onSaveSuccess,
                        Callback onSaveFailed) {
    Initialize();
    const UserData& d = *Instance();
    const std::vector<std::uint8_t> bytes = ObjectToByteArray(d);
    const std::string text = Base64::Encode(bytes);
    engine::PlayerPrefs::SetString(gameDataKey, text);
    engine::PlayerPrefs::Save();
    engine::Trace::Emit("profile", {{"event", "saved"},
                                    {"bytes", bytes.size()},
                                    {"gold", d.gold},
                                    {"cash", d.cash},
                                    {"star", d.star}});
    if (isCloud) {
        CloudSave(bytes, text, withLogin, std::move(onSaveStart), std::move(onSaveSuccess),
                  std::move(onSaveFailed));
    }
}

void UserData::CloudSave(const std::vector<std::uint8_t>& /*byteArr*/,
                         const std::string& /*gameData*/, bool /*withLogin*/,
                         Callback /*onSaveStart*/, Callback /*onSaveSuccess*/,
                         Callback /*onSaveFailed*/) {
    // no cloud store on this build yet: no callback runs
    engine::Debug::Log("Not supported in editor");
}

void UserData::CloudLoad(bool /*withLogin*/, Callback /*onLoadStart*/, Callback /*onLoadSuccess*/,
                         Callback /*onLoadFailed*/) {
    engine::Debug::Log("Not supported in editor");
}

bool UserData::OverwriteData(std::span<const std::uint8_t> loadedData) {
    try {
        SetInstance(ByteArrayToObject(loadedData));
    } catch (const std::exception& e) {
        engine::Debug::LogError("a downloaded profile does not load (" + std::string(e.what()) +
                                "); the profile stays as it was");
        return false;
    }
    SaveData(false, false);
    return true;
}

std::vector<std::uint8_t> UserData::ObjectToByteArray(const UserData& obj) {
    return NrbfWriter::Write(ProfileEncoder::ToGraph(obj));
}

std::unique_ptr<UserData> UserData::ByteArrayToObject(std::span<const std::uint8_t> bytes) {
    return Decode(bytes);
}

std::string UserData::ToStoredText(const UserData& obj) {
    return Base64::Encode(ObjectToByteArray(obj));
}

std::unique_ptr<UserData> UserData::FromStoredText(std::string_view text) {
    return Decode(Base64::Decode(text));
}

StageInfo& UserData::GetStageInfo(UserConfig::GameTheme theme, UserConfig::GameDifficulty diff) {
    return stageUnlockInfo.at(static_cast<size_t>(theme)).at(static_cast<size_t>(diff));
}

StageInfo& UserData::GetCurrentStageInfo() {
    return GetStageInfo(selectedTheme, selectedDifficultyIndex);
}
