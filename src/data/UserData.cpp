#include "data/UserData.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/Base64.h"
#include "data/NrbfWriter.h"
#include "data/ProfileDecoder.h"
#include "data/ProfileEncoder.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SqliteMemory.h"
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

// Repairs made by the decoder are logged as warnings and the repaired profile is used; exceptions
// pass on to the caller.
std::unique_ptr<UserData> Decode(std::span<const std::uint8_t> bytes) {
    ProfileDecoder::Result result = ProfileDecoder::Decode(bytes);
    for (const std::string& line : result.repairs) {
        engine::Debug::LogWarning("profile: " + line);
    }
    return std::make_unique<UserData>(std::move(result.data));
}

// the graph a profile is encoded through; its storage stays with the thread for the next save
NrbfGraph& KeptGraph() {
    thread_local NrbfGraph graph;
    return graph;
}

// The stamp has 16 characters, eight for the date, six for the time, plus "T" and "Z", so it fits
// the buffer with its terminator.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The last saved profile with its stream and stored text. Most saves of a ride change the gold
// alone: its four bytes are written over in the kept stream and the few characters of text
// around them encoded again, which gives the whole profile's encoding to the byte.
struct SavedForm {
    bool valid = false;
    UserData profile;
    std::vector<std::uint8_t> bytes;
    std::string text;
    // where the gold's little-endian Int32 sits in every profile's stream, once known
    std::optional<size_t> goldAt;
    bool goldSought = false;
};

void PutGold(std::vector<std::uint8_t>& bytes, size_t at, std::int32_t gold) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(gold) >> (8 * i));
    }
}

// The gold is the root record's first member, ahead of everything whose length varies, so it
// sits at the same place in every stream: the only four bytes that change when every bit of
// the gold does. Nothing when the stream says otherwise.
std::optional<size_t> FindGold(const UserData& profile, const std::vector<std::uint8_t>& bytes) {
    UserData flipped = profile;
    flipped.gold = ~profile.gold;
    std::vector<std::uint8_t> other = UserData::ObjectToByteArray(flipped);
    if (other.size() != bytes.size()) {
        return std::nullopt;
    }
    const auto differs = [&](size_t i) { return bytes[i] != other[i]; };
    size_t first = 0;
    while (first < bytes.size() && !differs(first)) {
        ++first;
    }
    if (first + 4 > bytes.size()) {
        return std::nullopt;
    }
    PutGold(other, first, profile.gold);
    return other == bytes ? std::optional<size_t>(first) : std::nullopt;
}

bool SameButGold(UserData& kept, const UserData& profile) {
    const std::int32_t gold = kept.gold;
    kept.gold = profile.gold;
    const bool same = kept == profile;
    kept.gold = gold;
    return same;
}

const SavedForm& FormOf(const UserData& profile) {
    thread_local SavedForm form;
    if (form.valid && form.goldAt && SameButGold(form.profile, profile)) {
        const size_t at = *form.goldAt;
        PutGold(form.bytes, at, profile.gold);
        // the Base64 groups of three bytes that hold the gold's four
        for (size_t group = at / 3; group <= (at + 3) / 3 && group * 3 < form.bytes.size();
             ++group) {
            const size_t from = group * 3;
            const std::string part =
                Base64::Encode(std::span<const std::uint8_t>(form.bytes)
                                   .subspan(from, std::min<size_t>(3, form.bytes.size() - from)));
            form.text.replace(group * 4, part.size(), part);
        }
        form.profile.gold = profile.gold;
        return form;
    }
    // into the storage of the last form: a whole save allocates nothing once one was made
    form.valid = false;  // until the new form is whole (the encoding may throw)
    NrbfGraph& graph = KeptGraph();
    ProfileEncoder::ToGraph(profile, graph);
    NrbfWriter::Write(graph, form.bytes);
    Base64::Encode(form.bytes, form.text);
    form.profile = profile;
    form.valid = true;
    if (!form.goldSought) {
        form.goldSought = true;
        form.goldAt = FindGold(profile, form.bytes);
    }
    return form;
}

// How the stored profile that did not load must be moved aside; until it is,
// no save may replace it.
enum class Aside { None, ToKey, ToFile };

Aside& PendingAside() {
    static Aside pending = Aside::None;
    return pending;
}

// moves the stored profile, whatever its type, to a key of its own, or (a text
// too long to read) to a file of its own, without reading it here; where it
// went, or "" when the store refused
std::string MoveStoredProfileAside(Aside how) {
    const std::string base = std::string(UserData::corruptKeyPrefix) + UtcStamp();
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        if (how == Aside::ToFile) {
            if (std::filesystem::exists(engine::PlayerPrefs::folder() / (name + ".txt"))) {
                continue;
            }
            return engine::PlayerPrefs::MoveToFile(UserData::gameDataKey, name + ".txt").string();
        }
        if (engine::PlayerPrefs::RenameKey(UserData::gameDataKey, name)) {
            return name;
        }
        if (!engine::PlayerPrefs::HasKey(name)) {
            return {};  // the write itself failed
        }
    }
    return {};
}

std::string Where(Aside how, const std::string& place) {
    return how == Aside::ToFile ? "in the file \"" + place + "\"" : "under \"" + place + "\"";
}

// a stored profile that does not load: kept where the player can get it back, never overwritten
void KeepAside(const std::string& reason, Aside how = Aside::ToKey) {
    const std::string problem = "the stored profile does not load (" + reason + "); ";
    if (!engine::PlayerPrefs::isPersistent()) {
        engine::Debug::LogError(problem +
                                "the store cannot be written, so it stays as it is, and a new "
                                "player starts for this session");
        UserData::NoDataInitalize();
        return;
    }
    const std::string place = MoveStoredProfileAside(how);
    if (place.empty()) {
        engine::Debug::LogError(problem + "it could not be kept aside, so it stays under \"" +
                                UserData::gameDataKey +
                                "\" and no save replaces it until it can be; a new player starts");
        PendingAside() = how;
        UserData::NoDataInitalize();
        return;
    }
    engine::Debug::LogError(problem + "it is kept " + Where(how, place) +
                            " and a new player starts");
    UserData::NoDataInitalize();
    // stored at once, so the player's next start finds a profile
    UserData::SaveData(false, false);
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
    PendingAside() = Aside::None;
    // what is stored is looked at before it is read: a text of any size or a
    // value of another type is moved aside without being loaded
    const engine::PlayerPrefs::Entry entry = engine::PlayerPrefs::Describe(gameDataKey);
    using State = engine::PlayerPrefs::Entry::State;
    if (entry.state == State::Missing || (entry.type == "string" && entry.bytes == 0)) {
        engine::Debug::Log("No Data");
        NoDataInitalize();
        return;
    }
    engine::Debug::Log("Data Exist");
    if (entry.state == State::Unreadable) {
        KeepAside("the store cannot read it: " + entry.problem);
        return;
    }
    if (entry.type != "string") {
        KeepAside("it is stored as '" + entry.type + "', not as text");
        return;
    }
    if (entry.bytes > static_cast<std::int64_t>(maxStoredTextBytes)) {
        KeepAside("its text of " + std::to_string(entry.bytes) +
                      " bytes is longer than the limit of " + std::to_string(maxStoredTextBytes),
                  Aside::ToFile);
        return;
    }
    try {
        SetInstance(FromStoredText(engine::PlayerPrefs::GetString(gameDataKey, "")));
    } catch (const std::exception& e) {
        // ProfileFormatError, or anything else the read may throw: the game goes on either way
        KeepAside(e.what());
    }
}

// Resets bike unlocks, upgrade levels and the stage table, and opens bike 0. Other fields, such as
// gold and the selections, keep the values of the live profile.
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

// Builds 5 themes of 3 difficulties with 20 locked stages each. A record's position equals its
// enumeration numbers, which GetStageInfo relies on. Only the first stage of the first theme on
// Easy starts open.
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

// Returns a separate value and does not touch the live profile.
UserData UserData::NewPlayer() {
    UserData d;
    d.bikeUnlock[0] = true;
    d.stageUnlockInfo = NewStageTable();
    return d;
}

void UserData::PrepareSave() {
    Initialize();
    // the ride's first save then finds the store's buffer for the text kept as well
    engine::SqliteMemory::KeepRoomForRecord(FormOf(*Instance()).text.size());
}

void UserData::SaveData(bool isCloud, bool withLogin, Callback onSaveStart, Callback onSaveSuccess,
                        Callback onSaveFailed) {
    Initialize();
    const UserData& d = *Instance();
    const SavedForm& form = FormOf(d);
    const std::vector<std::uint8_t>& bytes = form.bytes;
    const std::string& text = form.text;
    std::optional<std::string> error;  // for the trace
    bool stored = false;
    if (PendingAside() != Aside::None) {
        const std::string place = MoveStoredProfileAside(PendingAside());
        if (!place.empty()) {
            engine::Debug::Log("the stored profile that did not load is now kept " +
                               Where(PendingAside(), place));
            PendingAside() = Aside::None;
        } else {
            engine::Debug::LogError(
                "profile not saved: the stored profile that did not load is not kept aside yet");
            error = "the stored profile that did not load is not kept aside yet";
        }
    }
    if (PendingAside() == Aside::None) {
        stored = engine::PlayerPrefs::SetString(gameDataKey, text);
        engine::PlayerPrefs::Save();
        if (!stored) {
            error = engine::PlayerPrefs::isPersistent() ? "the store refused the write"
                                                        : engine::PlayerPrefs::problem();
        }
    }
    if (engine::Trace::IsOpen()) {  // a ride's saves build no line when nothing is traced
        nlohmann::ordered_json traced = {{"event", stored ? "saved" : "not saved"},
                                         {"bytes", bytes.size()},
                                         {"gold", d.gold},
                                         {"cash", d.cash},
                                         {"star", d.star}};
        if (error) {
            traced["error"] = *error;
        }
        engine::Trace::Emit("profile", traced);
    }
    if (isCloud) {
        CloudSave(bytes, text, withLogin, std::move(onSaveStart), std::move(onSaveSuccess),
                  std::move(onSaveFailed));
    }
}

namespace {

UserData::CloudHooks& Hooks() {
    static UserData::CloudHooks hooks;
    return hooks;
}

// the desktop flavour has no cloud: the profile stays local
bool HasCloud() {
    const std::string& platform = engine::Application::platform();
    return platform == "android" || platform == "ios";
}

}  // namespace

void UserData::SetCloudHooks(CloudHooks hooks) {
    Hooks() = std::move(hooks);
}

void UserData::CloudSave(const std::vector<std::uint8_t>& byteArr, const std::string& gameData,
                         bool withLogin, Callback onSaveStart, Callback onSaveSuccess,
                         Callback onSaveFailed) {
    if (!Hooks().save || !HasCloud()) {
        engine::Debug::Log("Not supported in editor");
        return;
    }
    Hooks().save(byteArr, gameData, withLogin, std::move(onSaveStart), std::move(onSaveSuccess),
                 std::move(onSaveFailed));
}

void UserData::CloudLoad(bool withLogin, Callback onLoadStart, Callback onLoadSuccess,
                         Callback onLoadFailed) {
    if (!Hooks().load || !HasCloud()) {
        engine::Debug::Log("Not supported in editor");
        return;
    }
    Hooks().load(withLogin, std::move(onLoadStart), std::move(onLoadSuccess),
                 std::move(onLoadFailed));
}

// The new profile is fully decoded before it replaces the live one, so false means nothing
// changed. It is then stored locally only, without going back to the cloud.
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
    NrbfGraph& graph = KeptGraph();
    ProfileEncoder::ToGraph(obj, graph);
    return NrbfWriter::Write(graph);
}

std::unique_ptr<UserData> UserData::ByteArrayToObject(std::span<const std::uint8_t> bytes) {
    return Decode(bytes);
}

// The same text SaveData stores, made without touching the live profile or PlayerPrefs;
// FromStoredText reads it back.
std::string UserData::ToStoredText(const UserData& obj) {
    return Base64::Encode(ObjectToByteArray(obj));
}

std::unique_ptr<UserData> UserData::FromStoredText(std::string_view text) {
    return Decode(Base64::Decode(text, maxStoredTextBytes));
}

// at() throws std::out_of_range when the table lacks the entry, for example before it has been set
// up. The reference ends when stageUnlockInfo is replaced, as StageSetUp does.
StageInfo& UserData::GetStageInfo(UserConfig::GameTheme theme, UserConfig::GameDifficulty diff) {
    return stageUnlockInfo.at(static_cast<size_t>(theme)).at(static_cast<size_t>(diff));
}

StageInfo& UserData::GetCurrentStageInfo() {
    return GetStageInfo(selectedTheme, selectedDifficultyIndex);
}
