/*
 * Moves the profile between the running game and its cloud copy along two different paths. On
 * android a request leaves its callbacks in the shared state, signs the player in if asked, opens
 * the saved game and then writes or reads it; each step is started by the answer to the one
 * before, so the state must be filled before the first call goes out. Elsewhere the key-value
 * store is used directly and the outcome is known before the call returns. Bytes that were
 * downloaded go to UserData, which decides whether they become the profile.
 */
#include "services/PlatformCloudSave.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "data/Base64.h"
#include "data/ProfileFormatError.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "platform/gamesvc/GamesService.h"
#include "platform/iCloudKeyValueStoragePlugin.h"
#include "services/GPGSManager.h"

namespace {

using Callback = PlatformCloudSave::Callback;
using platform::SavedGameRequestStatus;

// Carries a request from one answer to the next. Uploads and downloads have separate callback
// pairs, so starting one leaves the other's callbacks alone, but both write gameData.
struct CloudState {
    static constexpr int kRuntimeRank = 50;
    static constexpr const char* kRuntimeName = "cloud save";
    std::vector<std::uint8_t> gameData;
    bool isGameData = false;
    std::string lastSaveTime;
    Callback onSaveSuccess, onSaveFailed, onLoadSuccess, onLoadFailed;
    std::function<void(bool)> settingsPanel;
    PlatformCloudSave::Clock clock;
};

CloudState& State() {
    return engine::Runtime::Part<CloudState>();
}

bool IsAndroid() {
    return engine::Application::platform() == "android";
}

std::chrono::system_clock::time_point Now() {
    const CloudState& s = State();
    return s.clock ? s.clock() : std::chrono::system_clock::now();
}

// Whole seconds only, since time_t carries no fraction here; TimeOfDay adds the milliseconds back
// itself.
std::tm LocalTime(std::chrono::system_clock::time_point moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// the played time of an upload: the local time of day, so the copy made later
// in its day wins a conflict
std::chrono::milliseconds TimeOfDay(std::chrono::system_clock::time_point moment) {
    // At 14:30:05.250 local time the result is 52,205,250 ms: 14 h, 30 min and 5 s make 52,205 s,
    // and the remainder of the epoch time within its second adds 250 ms.
    const std::tm local = LocalTime(moment);
    const auto sinceSecond = std::chrono::duration_cast<std::chrono::milliseconds>(
        moment.time_since_epoch() % std::chrono::seconds(1));
    return std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) +
           std::chrono::seconds(local.tm_sec) + sinceSecond;
}

void Run(const Callback& callback) {
    if (callback) {
        callback();
    }
}

void ShowSaveLoadRow(bool shown) {
    if (const auto& panel = State().settingsPanel) {
        panel(shown);
    }
}

// "yyyy/MM/dd HH:mm:ss" read back as a local time, or nothing
std::optional<std::chrono::system_clock::time_point> ParseLocalTime(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y/%m/%d %H:%M:%S");
    if (in.fail()) {
        return std::nullopt;
    }
    // Lets mktime work out whether daylight saving applied on that date. The zero left by the
    // initialiser would claim standard time and shift summer times.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime reports failure as -1, so the one second before the epoch counts as unreadable too.
    if (t == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(t);
}

void OpenWith(const std::string& fileName, platform::GamesService::OpenCallback answer) {
    platform::GamesService* service = platform::GamesService::Instance();
    if (service == nullptr) {
        // Without a service the answer runs inside this call, not later. Callers must therefore
        // have their state ready before they call OpenWith.
        answer(SavedGameRequestStatus::InternalError, platform::SavedGame{});
        return;
    }
    // The longest played time wins a conflict, which is why SaveGame is given TimeOfDay as the
    // played time and not a real total.
    service->OpenWithAutomaticConflictResolution(
        fileName, platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolutionStrategy::UseLongestPlaytime, std::move(answer));
}

// the profile hands its uploads and downloads to cloud save
const bool hooksInstalled = [] {
    // Runs during static initialisation, before main, so the profile can reach the cloud without a
    // set-up call. The hooks are positional: upload first, then download.
    UserData::SetCloudHooks({&PlatformCloudSave::SaveToCloud, &PlatformCloudSave::LoadFromCloud});
    return true;
}();

}  // namespace

std::vector<std::uint8_t>& PlatformCloudSave::gameData() {
    return State().gameData;
}
bool PlatformCloudSave::isGameData() {
    return State().isGameData;
}
const std::string& PlatformCloudSave::lastSaveTime() {
    return State().lastSaveTime;
}

bool PlatformCloudSave::IsLogin() {
    return GPGSManager::IsSignedIn();
}

std::string PlatformCloudSave::FormatLocalTime(std::chrono::system_clock::time_point moment) {
    const std::tm local = LocalTime(moment);
    std::ostringstream out;
    out << std::put_time(&local, "%Y/%m/%d %H:%M:%S");
    return out.str();
}

void PlatformCloudSave::SetClock(Clock clock) {
    State().clock = std::move(clock);
}

void PlatformCloudSave::SetSettingsPanel(std::function<void(bool)> saveLoadSlot) {
    State().settingsPanel = std::move(saveLoadSlot);
}

bool PlatformCloudSave::HasSettingsPanel() {
    return static_cast<bool>(State().settingsPanel);
}

void PlatformCloudSave::GetIsGameData() {
    if (IsAndroid()) {
        // Hidden before the request, because with no service the answer comes at once and shows
        // the row again; the other order would leave it hidden.
        ShowSaveLoadRow(false);
        OpenWith(kSavedGameName,
                 [](SavedGameRequestStatus status, const platform::SavedGame& game) {
                     CloudState& s = State();
                     engine::Debug::Log(platform::StatusName(status));
                     // a saved game that was opened but never written is no copy
                     if (status == SavedGameRequestStatus::Success && game.metadata.hasData) {
                         s.isGameData = true;
                         s.lastSaveTime = FormatLocalTime(game.metadata.lastModifiedTimestamp);
                     } else {
                         // Flag and time change together, so a failed check never leaves the time
                         // of an earlier copy beside a false flag.
                         s.isGameData = false;
                         s.lastSaveTime.clear();
                     }
                     engine::Debug::Log(s.lastSaveTime);
                     ShowSaveLoadRow(true);
                 });
        return;
    }
    if (engine::Application::platform() != "ios") {
        return;  // the desktop has no cloud
    }
    iCloudKeyValueStoragePlugin::Synchronize();
    const std::string saved = iCloudKeyValueStoragePlugin::LoadData(kSaveTimeKey);
    if (saved.empty()) {
        engine::Debug::Log("No Save Time");
        return;
    }
    const auto moment = ParseLocalTime(saved);
    if (!moment) {
        engine::Debug::LogWarning("cloud save: the stored save time '" + saved +
                                  "' is not a time; it is ignored");
        return;
    }
    CloudState& s = State();
    s.isGameData = true;
    // Written back from the parsed moment, so the text shown has the same form as on android,
    // whatever spacing or padding was stored.
    s.lastSaveTime = FormatLocalTime(*moment);
}

void PlatformCloudSave::SaveToCloud(const std::vector<std::uint8_t>& byteArr,
                                    const std::string& dataStr, bool withLogin,
                                    Callback _onSaveStart, Callback _onSaveSuccess,
                                    Callback _onSaveFailed) {
    CloudState& s = State();
    // Drops the callbacks of a replaced upload. The parameters are copies, so the call made after
    // sign-in can pass these same two fields and still have them once they are cleared here.
    s.onSaveSuccess = {};
    s.onSaveFailed = {};
    if (IsAndroid()) {
        // Kept in the state because the bytes are needed only when the saved game has been opened,
        // after this call may have returned.
        s.gameData = byteArr;
        s.onSaveSuccess = std::move(_onSaveSuccess);
        s.onSaveFailed = std::move(_onSaveFailed);
        Run(_onSaveStart);
        if (!IsLogin()) {
            if (!withLogin) {
                return;  // a silent upload waits for a player who signed in
            }
            // Bytes and text are captured by copy: the caller's references may be gone by the time
            // sign-in answers.
            GPGSManager::SignIn([byteArr, dataStr](bool success) {
                CloudState& now = State();
                if (!success) {
                    Run(now.onSaveFailed);
                    return;
                }
                // Starts over now that the player is signed in. The start callback is left empty
                // because it has already run.
                SaveToCloud(byteArr, dataStr, true, {}, now.onSaveSuccess, now.onSaveFailed);
            });
            return;
        }
        OpenSavedGame(kSavedGameName, true);
        return;
    }
    Run(_onSaveStart);
    const std::string now = FormatLocalTime(Now());
    // The store holds text, so the Base64 form goes in, and LoadFromCloud decodes the same key.
    iCloudKeyValueStoragePlugin::SaveData(kGameDataKey, dataStr);
    iCloudKeyValueStoragePlugin::SaveData(kSaveTimeKey, now);
    if (!iCloudKeyValueStoragePlugin::Synchronize()) {
        // not durable: the player must not be told it was saved
        engine::Debug::LogWarning("cloud save: the key-value store could not keep the copy");
        Run(_onSaveFailed);
        return;
    }
    // Reached only after the store accepted the copy, so a failed upload leaves the flag and time
    // of the previous copy standing.
    s.isGameData = true;
    s.lastSaveTime = now;
    Run(_onSaveSuccess);
}

void PlatformCloudSave::LoadFromCloud(bool withLogin, Callback _onLoadStart,
                                      Callback _onLoadSuccess, Callback _onLoadFailed) {
    CloudState& s = State();
    s.onLoadSuccess = {};
    s.onLoadFailed = {};
    if (IsAndroid()) {
        s.onLoadSuccess = std::move(_onLoadSuccess);
        s.onLoadFailed = std::move(_onLoadFailed);
        Run(_onLoadStart);
        if (!IsLogin()) {
            // A silent download ends here without running either outcome callback; only the start
            // callback has run.
            if (!withLogin) {
                return;
            }
            GPGSManager::SignIn([](bool success) {
                CloudState& now = State();
                if (!success) {
                    Run(now.onLoadFailed);
                    return;
                }
                // The stored callbacks are passed by value, so they survive the clearing at the
                // top of the second call, and the start callback does not run twice.
                LoadFromCloud(true, {}, now.onLoadSuccess, now.onLoadFailed);
            });
            return;
        }
        OpenSavedGame(kSavedGameName, false);
        return;
    }
    // Brings the local store up to date before the read below.
    iCloudKeyValueStoragePlugin::Synchronize();
    const std::string text = iCloudKeyValueStoragePlugin::LoadData(kGameDataKey);
    if (text.empty()) {
        return;  // no copy: nothing changes
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Base64::Decode(text);
    } catch (const ProfileFormatError& e) {
        engine::Debug::LogWarning(std::string("cloud save: the cloud copy is not a profile: ") +
                                  e.what());
        Run(_onLoadFailed);
        return;
    }
    // Set before the profile accepts the bytes, so gameData shows the last download even when
    // OverwriteData refuses it.
    s.gameData = bytes;
    if (!UserData::OverwriteData(bytes)) {
        Run(_onLoadFailed);
        return;
    }
    Run(_onLoadSuccess);
}

void PlatformCloudSave::OpenSavedGame(const std::string& fileName, bool isSave) {
    // The flag only picks which answer follows the opening; the request itself is the same for
    // both directions.
    OpenWith(fileName, isSave ? &OnSavedGameOpenedToSave : &OnSavedGameOpenedToRead);
}

void PlatformCloudSave::OnSavedGameOpenedToSave(SavedGameRequestStatus status,
                                                const platform::SavedGame& game) {
    if (status != SavedGameRequestStatus::Success) {
        engine::Debug::Log("This file not opened");
        Run(State().onSaveFailed);
        return;
    }
    // Takes the bytes held now, not those held when the opening was requested. If a second upload
    // began in between, its newer bytes are written.
    SaveGame(game, State().gameData, TimeOfDay(Now()));
    engine::Debug::Log("Success File Opened");
}

void PlatformCloudSave::SaveGame(const platform::SavedGame& game,
                                 const std::vector<std::uint8_t>& data,
                                 std::chrono::milliseconds totalPlaytime) {
    platform::GamesService* service = platform::GamesService::Instance();
    if (service == nullptr) {
        // Reported through the usual answer, so the failure callback runs just as for a failed
        // write.
        OnSavedGameWrittern(SavedGameRequestStatus::InternalError, game);
        return;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream when;
    when << std::put_time(&local, "%c");
    service->CommitUpdate(game, {"Saved game at" + when.str(), totalPlaytime}, data,
                          &OnSavedGameWrittern);
}

void PlatformCloudSave::OnSavedGameWrittern(SavedGameRequestStatus status,
                                            const platform::SavedGame& game) {
    CloudState& s = State();
    if (status != SavedGameRequestStatus::Success) {
        engine::Debug::Log("Failed Data Saved");
        Run(s.onSaveFailed);
        return;
    }
    engine::Debug::Log("Success Data Saved");
    // Checked after the failure branch, so a failed write is reported even without a settings
    // panel, while a successful one then changes neither flag nor time.
    if (!HasSettingsPanel()) {
        return;  // a silent upload: nobody is waiting for the answer
    }
    s.isGameData = true;
    // The time comes from the service's own record of the write, whereas the key-value path uses
    // this device's clock.
    s.lastSaveTime = FormatLocalTime(game.metadata.lastModifiedTimestamp);
    Run(s.onSaveSuccess);
}

void PlatformCloudSave::OnSavedGameOpenedToRead(SavedGameRequestStatus status,
                                                const platform::SavedGame& game) {
    if (status != SavedGameRequestStatus::Success) {
        engine::Debug::Log("Failed File Open");
        Run(State().onLoadFailed);
        return;
    }
    LoadGameData(game);
    engine::Debug::Log("Success File Open");
    engine::Debug::Log("LoadGameData");
}

void PlatformCloudSave::LoadGameData(const platform::SavedGame& game) {
    platform::GamesService* service = platform::GamesService::Instance();
    if (service == nullptr) {
        OnSavedGameDataRead(SavedGameRequestStatus::InternalError, {});
        return;
    }
    service->ReadBinaryData(game, &OnSavedGameDataRead);
}

void PlatformCloudSave::OnSavedGameDataRead(SavedGameRequestStatus status,
                                            const std::vector<std::uint8_t>& data) {
    CloudState& s = State();
    engine::Debug::Log(platform::StatusName(status));
    // Must come before the empty check: a missing service also delivers empty data, and would
    // otherwise be logged as a cloud without a copy.
    if (status != SavedGameRequestStatus::Success) {
        engine::Debug::Log("Failed Data Load");
        Run(s.onLoadFailed);
        return;
    }
    if (data.empty()) {
        // an empty saved game: nothing to load, and the waiting screen is let go
        engine::Debug::Log("No cloud data");
        Run(s.onLoadFailed);
        return;
    }
    s.gameData = data;
    // The read succeeded, but success is reported only if the profile also accepts the bytes.
    if (!UserData::OverwriteData(data)) {
        Run(s.onLoadFailed);
        return;
    }
    Run(s.onLoadSuccess);
}
