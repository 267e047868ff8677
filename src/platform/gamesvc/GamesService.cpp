/*
 * Plays a games service on this machine: sign-in, achievements and saved games, with unlocks and
 * saves kept as files in the cloud folder. Achievement and saved-game requests do their file work
 * at call time and pass the outcome to Schedule; PollEvents delivers it once its delay has run
 * out, so callers get their answer through a callback and not from the call. Sign-in may instead
 * wait for the player, with callers gathered in pendingSignIns_. While an overlay is open,
 * PollEvents also feeds it clicks and keeps the input captured. Saves carry a version number, by
 * which a commit notices another writer.
 */
#include "platform/gamesvc/GamesService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "platform/gamesvc/CloudFolder.h"
#include "platform/gamesvc/GamesOverlayView.h"

namespace platform {
namespace {

// Returns the slot by reference so that the constructor and destructor can assign it; it holds
// null while no service exists.
GamesService*& Current() {
    static GamesService* current = nullptr;
    return current;
}

// The registration happens as a side effect of initialising this constant at program start; the
// value itself carries no information.
const bool gamesRegistered = [] {
    // after the advertising service, so an advert on screen keeps the pointer from the overlays
    engine::Application::RegisterSubsystem(
        151, [](const engine::LaunchOptions& options) -> std::unique_ptr<engine::Subsystem> {
            return std::make_unique<GamesService>(options);
        });
    return true;
}();

void TraceGames(const char* event,
                nlohmann::ordered_json fields = nlohmann::ordered_json::object()) {
    if (engine::Trace::IsOpen()) {
        // The event name goes in first and the ordered type keeps it there, so it leads the line;
        // a field also called "event" would replace it.
        nlohmann::ordered_json line = {{"event", event}};
        line.update(fields);
        engine::Trace::Emit("games", line);
    }
}

// a saved game's name becomes a file name: letters, digits, '.', '_' and '-' only
bool AcceptableName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden files, and with no slash in
    // the allowed set the name stays a single path component.
    if (name.empty() || name.size() > 100 || name.front() == '.') {
        return false;
    }
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

// The edges count as inside on all four sides; x and y are the button's lower left corner.
bool Inside(glm::vec2 point, float x, float y) {
    return point.x >= x && point.x <= x + GamesService::kButtonWidth && point.y >= y &&
           point.y <= y + GamesService::kButtonHeight;
}

std::int64_t ToMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// A stored copy: one line of JSON metadata, a newline, then the bytes.
struct StoredCopy {
    SavedGameMetadata metadata;
    // Goes up by one with a commit that found no conflict; a save with no stored copy counts as
    // version 0.
    std::uint64_t version = 0;
    std::string bytes;
};

// dump() without an indent puts the metadata on one line and escapes newlines inside strings, so
// the first newline in the file is the end of the metadata, whatever the description or the data
// holds.
std::string EncodeCopy(const StoredCopy& copy) {
    const nlohmann::ordered_json head = {
        {"filename", copy.metadata.filename},
        {"description", copy.metadata.description},
        {"playedTimeMs", copy.metadata.totalTimePlayed.count()},
        {"lastModifiedUtcMs", ToMillis(copy.metadata.lastModifiedTimestamp)},
        {"version", copy.version},
        {"dataBytes", copy.bytes.size()}};
    return head.dump() + "\n" + copy.bytes;
}

std::optional<StoredCopy> DecodeCopy(const std::string& text) {
    const size_t newline = text.find('\n');
    if (newline == std::string::npos) {
        return std::nullopt;
    }
    // Parsing is told not to throw; malformed text gives a discarded value, which is not an object
    // and so fails the next test.
    const nlohmann::json head = nlohmann::json::parse(text.substr(0, newline), nullptr, false);
    if (!head.is_object()) {
        return std::nullopt;
    }
    // at() throws for a missing key and get() for a wrong type; both end in the catch below and
    // count as a damaged copy. The description is the one field that may be absent.
    try {
        StoredCopy copy;
        copy.metadata.filename = head.at("filename").get<std::string>();
        copy.metadata.description = head.value("description", std::string());
        copy.metadata.totalTimePlayed =
            std::chrono::milliseconds(head.at("playedTimeMs").get<std::int64_t>());
        copy.metadata.lastModifiedTimestamp = std::chrono::system_clock::time_point(
            std::chrono::milliseconds(head.at("lastModifiedUtcMs").get<std::int64_t>()));
        copy.version = head.at("version").get<std::uint64_t>();
        const auto size = head.at("dataBytes").get<std::uint64_t>();
        // The bytes after the newline must match the recorded length exactly. With the newline at
        // index 120 in a text of 220 bytes, dataBytes must be 220 - 120 - 1 = 99; a longer tail is
        // refused too.
        if (size != text.size() - newline - 1) {
            return std::nullopt;  // cut short
        }
        copy.bytes = text.substr(newline + 1);
        copy.metadata.hasData = !copy.bytes.empty();
        return copy;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// A file that CloudFolder::Read cannot supply gives nothing without a message from here, while a
// damaged one also logs. Callers cannot tell the two apart and treat both as no copy.
std::optional<StoredCopy> ReadCopy(const std::filesystem::path& file) {
    const std::optional<std::string> text = CloudFolder::Read(file);
    if (!text) {
        return std::nullopt;
    }
    std::optional<StoredCopy> copy = DecodeCopy(*text);
    if (!copy) {
        engine::Debug::LogWarning("games: " + file.filename().string() +
                                  " in the cloud folder is damaged; it is ignored");
    }
    return copy;
}

}  // namespace

GamesService::GamesService(const engine::LaunchOptions& options) {
    const std::filesystem::path dir = engine::Application::persistentDataPath();
    // With no data folder the path stays empty instead of turning into a bare file name in the
    // working directory.
    settings_ =
        GamesServiceSettings::Load(dir.empty() ? dir : dir / GamesServiceSettings::kFileName,
                                   options.headless && !options.replayOfWindowed);
    cloudDir_ = CloudFolder::Path();
    // The settings give just the starting state; from here on signedIn_ follows the sign-in
    // answers and SignOut, and SetSettings does not touch it.
    signedIn_ = settings_.signedIn;
    Current() = this;
}

GamesService::~GamesService() {
    // A service built later may have taken the slot over, in which case it must stay.
    if (Current() == this) {
        Current() = nullptr;
    }
    view_.reset();
}

GamesService* GamesService::Instance() {
    return Current();
}

void GamesService::Configure(bool enableSavedGames, bool debugLog) {
    savedGamesEnabled_ = enableSavedGames;
    if (debugLog) {
        engine::Debug::Log(std::string("games: client configured, saved games ") +
                           (enableSavedGames ? "on" : "off"));
    }
}

void GamesService::SetAchievements(std::vector<AchievementInfo> achievements) {
    achievements_ = std::move(achievements);
}

void GamesService::SetSettings(const GamesServiceSettings& settings) {
    settings_ = settings;
}

// Times are unscaled, so a paused or slowed game still gets its answers. The sequence number keeps
// answers with the same due time in the order they were requested.
void GamesService::Schedule(std::function<void()> deliver, double delaySeconds) {
    answers_.push_back(
        {engine::Time::unscaledTime() + delaySeconds, nextSequence_++, std::move(deliver)});
}

// Without a lookup the key itself is shown.
std::string GamesService::Text(const std::string& key) const {
    return textLookup_ ? textLookup_(key) : key;
}

// --- sign-in ---

void GamesService::Authenticate(AuthCallback callback) {
    TraceGames("signIn");
    // Even when the result is known the callback goes through the queue, so it never runs inside
    // this call.
    if (signedIn_) {
        Schedule(
            [callback] {
                if (callback)
                    callback(true);
            },
            0.0);
        return;
    }
    // The first waiting caller starts the sign-in below; later ones just join the list, and
    // AnswerSignIn serves the whole list in order.
    pendingSignIns_.push_back(std::move(callback));
    if (pendingSignIns_.size() > 1) {
        return;  // one prompt answers them all
    }
    switch (settings_.signIn) {
        case GamesServiceSettings::SignInMode::Accept:
            Schedule([this] { AnswerSignIn(true); }, settings_.latencySeconds);
            break;
        case GamesServiceSettings::SignInMode::Refuse:
            Schedule([this] { AnswerSignIn(false); }, settings_.latencySeconds);
            break;
        case GamesServiceSettings::SignInMode::Prompt:
            // No answer is queued yet: UpdateOverlay does that when the player chooses.
            OpenOverlay(Overlay::SignInPrompt);
            break;
    }
}

void GamesService::AnswerSignIn(bool accepted) {
    signedIn_ = accepted;
    TraceGames("signInAnswer", {{"success", accepted}});
    // The list is emptied before any callback runs. A callback that calls Authenticate again then
    // starts a new request, instead of growing the vector this loop walks.
    std::vector<AuthCallback> callbacks = std::move(pendingSignIns_);
    pendingSignIns_.clear();
    for (const AuthCallback& callback : callbacks) {
        if (callback) {
            callback(accepted);
        }
    }
}

// Changes the flag alone: the files stay, and answers already queued are still delivered.
void GamesService::SignOut() {
    signedIn_ = false;
    TraceGames("signOut");
}

// --- achievements ---

std::filesystem::path GamesService::AchievementsPath() const {
    return cloudDir_ / "achievements.json";
}

// Reads the file afresh at each call, so unlocks written by another installation on the same
// folder show up. A missing file means nothing is unlocked yet and is not worth a warning; a
// damaged one logs and also gives an empty list.
std::vector<std::string> GamesService::UnlockedAchievements() const {
    std::vector<std::string> ids;
    const std::optional<std::string> text = CloudFolder::Read(AchievementsPath());
    if (!text) {
        return ids;
    }
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("unlocked") || !doc["unlocked"].is_object()) {
        engine::Debug::LogWarning("games: achievements.json in the cloud folder is damaged");
        return ids;
    }
    for (const auto& [id, when] : doc["unlocked"].items()) {
        ids.push_back(id);
    }
    return ids;
}

void GamesService::ReportProgress(const std::string& id, double progress, AuthCallback callback) {
    const bool known = std::any_of(achievements_.begin(), achievements_.end(),
                                   [&](const AchievementInfo& a) { return a.id == id; });
    // Reports are refused when signed out, for an id missing from SetAchievements, or when the
    // settings force a failure.
    bool taken = signedIn_ && known && !settings_.failReport;
    if (!known) {
        engine::Debug::LogWarning("games: no achievement " + id);
    }
    // Partial progress is acknowledged but not stored: a report of 50 from a signed-in player
    // answers true and writes nothing.
    if (taken && progress >= 100.0) {
        nlohmann::json doc = nlohmann::json::object();
        // The current file is loaded and added to, so unlocks from other runs are kept. Text that
        // does not parse to an object is replaced by a fresh one.
        if (const auto text = CloudFolder::Read(AchievementsPath())) {
            doc = nlohmann::json::parse(*text, nullptr, false);
            if (!doc.is_object()) {
                doc = nlohmann::json::object();
            }
        }
        if (!doc.contains("unlocked") || !doc["unlocked"].is_object()) {
            doc["unlocked"] = nlohmann::json::object();
        }
        // A repeated report keeps the first unlock time and skips the write, and still answers
        // true.
        if (!doc["unlocked"].contains(id)) {
            const auto now = clock_ ? clock_() : std::chrono::system_clock::now();
            doc["unlocked"][id] = ToMillis(now);
            // The caller hears true for a new unlock only if it reached the file.
            taken = CloudFolder::WriteAtomically(AchievementsPath(), doc.dump(1));
            if (taken && overlay_ == Overlay::Achievements) {
                OpenOverlay(Overlay::Achievements);  // the list shows it at once
            }
        }
    }
    TraceGames("report", {{"id", id}, {"progress", progress}, {"taken", taken}});
    Schedule(
        [callback, taken] {
            if (callback)
                callback(taken);
        },
        settings_.latencySeconds);
}

void GamesService::ShowAchievementsUI() {
    if (!signedIn_) {
        engine::Debug::Log("games: not signed in; the achievements list stays closed");
        return;
    }
    OpenOverlay(Overlay::Achievements);
}

// --- saved games ---

std::filesystem::path GamesService::SavedGamePath(const std::string& filename) const {
    return cloudDir_ / "saved-games" / (filename + ".save");
}

std::filesystem::path GamesService::ConflictPath(const std::string& filename) const {
    return cloudDir_ / "saved-games" / (filename + ".conflict.save");
}

void GamesService::OpenWithAutomaticConflictResolution(const std::string& filename,
                                                       DataSource /*source*/,
                                                       ConflictResolutionStrategy strategy,
                                                       OpenCallback callback) {
    // The checks run in order and the first that fails sets the status. A name with no stored copy
    // still opens successfully, with empty metadata and version 0, which is how a new save begins.
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGame game;
    game.metadata.filename = filename;
    if (!signedIn_) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!savedGamesEnabled_) {
        engine::Debug::LogWarning("games: saved games are not enabled in the client");
        status = SavedGameRequestStatus::InternalError;
    } else if (!AcceptableName(filename)) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (settings_.failOpen) {
        status = SavedGameRequestStatus::TimeoutError;
    } else {
        std::optional<StoredCopy> current = ReadCopy(SavedGamePath(filename));
        if (std::optional<StoredCopy> other = ReadCopy(ConflictPath(filename))) {
            // two installations committed over the same version: one copy wins
            const bool otherWins =
                !current || (strategy == ConflictResolutionStrategy::UseLongestPlaytime &&
                             other->metadata.totalTimePlayed > current->metadata.totalTimePlayed);
            // The winner gets a number above both copies: stored 5 and conflicting 4 give 6. Any
            // handle opened earlier, at 5 or below, then no longer matches and its commit is
            // recognised as a conflict. On equal playtime the stored copy wins, since the
            // comparison is strict.
            const std::uint64_t version = std::max(current ? current->version : 0, other->version);
            StoredCopy winner = otherWins ? *other : *current;
            winner.version = version + 1;
            TraceGames("conflictResolved",
                       {{"name", filename}, {"kept", otherWins ? "later" : "stored"}});
            // The conflict file goes only after the winner is written. If the write fails both
            // copies remain for the next open, and this one returns the stored copy, if there is
            // one.
            if (CloudFolder::WriteAtomically(SavedGamePath(filename), EncodeCopy(winner))) {
                std::error_code ec;
                std::filesystem::remove(ConflictPath(filename), ec);
                current = winner;
            }
        }
        if (current) {
            game.metadata = current->metadata;
            game.version = current->version;
        }
        game.isOpen = true;
    }
    TraceGames("open", {{"name", filename}, {"status", StatusName(status)}});
    Schedule(
        [callback, status, game] {
            if (callback)
                callback(status, game);
        },
        settings_.latencySeconds);
}

void GamesService::CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update,
                                std::vector<std::uint8_t> data, OpenCallback callback) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // Starts as the caller's own handle, so a failed commit hands it back unchanged and still
    // open.
    SavedGame written = game;
    if (!signedIn_) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!game.isOpen || !AcceptableName(game.metadata.filename)) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (settings_.failCommit) {
        status = SavedGameRequestStatus::TimeoutError;
    } else {
        StoredCopy copy;
        copy.metadata.filename = game.metadata.filename;
        copy.metadata.description = update.description;
        copy.metadata.totalTimePlayed = update.playedTime;
        // clock_, when set, stands in for the system time, here and for unlock times.
        copy.metadata.lastModifiedTimestamp = clock_ ? clock_() : std::chrono::system_clock::now();
        copy.bytes.assign(data.begin(), data.end());
        copy.metadata.hasData = !copy.bytes.empty();
        const std::optional<StoredCopy> current = ReadCopy(SavedGamePath(game.metadata.filename));
        const std::uint64_t currentVersion = current ? current->version : 0;
        // The handle remembers the version it was opened at; a different number in the file means
        // someone else has committed since.
        const bool conflict = currentVersion != game.version;
        // Opened at 3 with 3 still stored, the copy becomes version 4 in the main file. Opened at
        // 3 with 4 stored, it keeps 3 and goes to the conflict file, leaving the main one alone.
        // The status is Success in both cases; the next open picks a winner.
        copy.version = conflict ? game.version : currentVersion + 1;
        const auto file =
            conflict ? ConflictPath(game.metadata.filename) : SavedGamePath(game.metadata.filename);
        if (!CloudFolder::WriteAtomically(file, EncodeCopy(copy))) {
            status = SavedGameRequestStatus::InternalError;
        } else {
            written.metadata = copy.metadata;
            written.version = copy.version;
            // the copy is closed by a commit, as the service does
            written.isOpen = false;
        }
        if (conflict) {
            TraceGames("conflict", {{"name", game.metadata.filename}});
        }
    }
    TraceGames(
        "commit",
        {{"name", game.metadata.filename}, {"status", StatusName(status)}, {"bytes", data.size()}});
    Schedule(
        [callback, status, written] {
            if (callback)
                callback(status, written);
        },
        settings_.latencySeconds);
}

// Takes the bytes from the main file as it is now, not as it was when the handle was opened. A
// save without a stored copy reads successfully as zero bytes.
void GamesService::ReadBinaryData(const SavedGame& game, ReadCallback callback) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<std::uint8_t> bytes;
    if (!signedIn_) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!game.isOpen || !AcceptableName(game.metadata.filename)) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (settings_.failRead) {
        status = SavedGameRequestStatus::TimeoutError;
    } else if (const auto copy = ReadCopy(SavedGamePath(game.metadata.filename))) {
        bytes.assign(copy->bytes.begin(), copy->bytes.end());
    }
    TraceGames("read", {{"name", game.metadata.filename},
                        {"status", StatusName(status)},
                        {"bytes", bytes.size()}});
    Schedule(
        [callback, status, bytes] {
            if (callback)
                callback(status, bytes);
        },
        settings_.latencySeconds);
}

// --- the overlays ---

void GamesService::OpenOverlay(Overlay which) {
    // The old view is destroyed before the new one is built, so two overlay canvases are never
    // held here at once. This also makes reopening the same overlay a way to refresh it.
    view_.reset();
    overlay_ = which;
    if (which == Overlay::SignInPrompt) {
        GamesOverlayView::SignInTexts texts;
        texts.title = Text("GamesService_SignIn_Title");
        texts.body = Text("GamesService_SignIn_Text");
        // The first '*' in the translated body is the place for the player's name; a text without
        // one is used unchanged.
        if (const size_t star = texts.body.find('*'); star != std::string::npos) {
            texts.body.replace(star, 1, settings_.playerName);
        }
        texts.accept = Text("GamesService_SignIn_Accept");
        texts.refuse = Text("GamesService_SignIn_Refuse");
        view_ = std::make_unique<GamesOverlayView>(texts);
    } else {
        const std::vector<std::string> unlocked = UnlockedAchievements();
        GamesOverlayView::AchievementsTexts texts;
        texts.title = Text("GamesService_Achievements_Title");
        texts.close = Text("Button_Close");
        size_t count = 0;
        for (const AchievementInfo& a : achievements_) {
            GamesOverlayView::AchievementRow row;
            row.unlocked = std::find(unlocked.begin(), unlocked.end(), a.id) != unlocked.end();
            count += row.unlocked ? 1 : 0;
            row.title = Text(a.titleKey);
            row.description = Text(a.descriptionKey);
            // A '*' is filled in only when the achievement names an argument key, and the argument
            // is itself looked up as text.
            if (const size_t star = row.description.find('*');
                star != std::string::npos && !a.descriptionArgKey.empty()) {
                row.description.replace(star, 1, Text(a.descriptionArgKey));
            }
            row.state = Text(row.unlocked ? "GamesService_Unlocked" : "GamesService_Locked");
            texts.rows.push_back(std::move(row));
        }
        texts.summary = Text("GamesService_Achievements_Summary");
        // '*' receives the unlocked count and '@' the total, so a text "* of @" with 3 of 10
        // unlocked becomes "3 of 10".
        for (const auto& [mark, value] :
             {std::pair{'*', count}, std::pair{'@', achievements_.size()}}) {
            if (const size_t at = texts.summary.find(mark); at != std::string::npos) {
                texts.summary.replace(at, 1, std::to_string(value));
            }
        }
        texts.summary = settings_.playerName + " \xC2\xB7 " + texts.summary;
        view_ = std::make_unique<GamesOverlayView>(texts);
    }
    engine::Input::SetCaptured(true);  // from now on, not only from the next frame
    TraceGames("overlay", {{"open", which == Overlay::SignInPrompt ? "signIn" : "achievements"}});
}

// The flag keeps the input captured for the rest of this frame, so the click or Escape that closed
// the overlay does not also reach the game.
void GamesService::CloseOverlay() {
    TraceGames("overlay", {{"open", "none"}});
    view_.reset();
    overlay_ = Overlay::None;
    captureThisFrame_ = true;
}

void GamesService::UpdateOverlay() {
    if (view_ && view_->root() == nullptr) {
        // the world went away under it (a test's reset): nothing to answer on
        view_.reset();
        overlay_ = Overlay::None;
        return;
    }
    const bool click = engine::Input::GetMouseButtonUp();
    const glm::vec2 at = engine::Input::mouseCanvasPosition();
    const bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    if (overlay_ == Overlay::SignInPrompt) {
        const bool accept = click && Inside(at, kSignInAcceptX, kSignInButtonsY);
        // Escape counts as a refusal, but the value passed on below is accept, so a click on the
        // accept button in the same frame still wins.
        const bool refuse = back || (click && Inside(at, kSignInRefuseX, kSignInButtonsY));
        if (accept || refuse) {
            // The prompt disappears at once, while the waiting callers hear the answer after the
            // configured latency.
            CloseOverlay();
            Schedule([this, accept] { AnswerSignIn(accept); }, settings_.latencySeconds);
        }
    } else if (overlay_ == Overlay::Achievements) {
        if (back || (click && Inside(at, kAchievementsCloseX, kAchievementsCloseY))) {
            CloseOverlay();
        }
    }
}

void GamesService::PollEvents() {
    // Must be cleared before UpdateOverlay runs, because closing an overlay there sets it again
    // for the end of this method.
    captureThisFrame_ = false;
    // an advert on screen holds the input; the overlay waits under it
    if (overlay_ != Overlay::None && !engine::Input::isCaptured()) {
        UpdateOverlay();
    }

    // The small margin lets an answer due exactly now go out in this frame despite rounding in the
    // sum of times.
    const double now = engine::Time::unscaledTime() + 1e-9;
    // Due answers are taken out of answers_ before any of them runs, because a callback may call
    // Schedule, and growing the vector during a walk over it would invalidate the walk.
    std::vector<Answer> due;
    std::erase_if(answers_, [&](Answer& a) {
        if (a.readyAt > now) {
            return false;
        }
        due.push_back(std::move(a));
        return true;
    });
    // Earlier due times go first and ties go by request order; sequence numbers differ, so the
    // order is fully determined.
    std::sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) {
        return a.readyAt != b.readyAt ? a.readyAt < b.readyAt : a.sequence < b.sequence;
    });
    // answers may ask for more; those are scheduled and wait for a later frame
    for (Answer& a : due) {
        a.deliver();
    }
    // Checked after the callbacks, since one of them may have opened an overlay, which then holds
    // the input from this frame on.
    if (overlay_ != Overlay::None || captureThisFrame_) {
        engine::Input::SetCaptured(true);
    }
}

}  // namespace platform
