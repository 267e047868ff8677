#pragma once
// The games-service stand-in: sign-in, achievements and saved games, in place of
// a platform games service. It runs in every run, headless too (the subsystem
// "games", after the advertising service).
//
// Every answer is queued and handed over in the input phase of a later frame,
// after GamesServiceSettings::latencySeconds of real time, never from inside the
// call that asked. A sign-in either waits for the player on the sign-in prompt
// (SignInMode::Prompt, the default with a window) or takes the answer of the
// settings file (headless). What the service keeps lives in the cloud folder
// (CloudFolder): achievements.json and saved-games/<name>.json, each written
// whole to a temporary file and renamed, so a kill leaves the old copy or the
// new one. The sign-in itself lasts for the run.
//
// While the sign-in prompt or the achievements list is up the service captures
// Input, and keeps the capture for the rest of the frame it closes in. Every
// request and answer is written to the trace as "games".

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "platform/gamesvc/GamesServiceSettings.h"
#include "platform/gamesvc/SavedGame.h"

namespace platform {

class GamesOverlayView;

class GamesService : public engine::Subsystem {
public:
    using AuthCallback = std::function<void(bool success)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGame&)>;
    using ReadCallback =
        std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using TextLookup = std::function<std::string(const std::string& key)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// One achievement as the service's console defines it; texts are localisation keys.
    struct AchievementInfo {
        std::string id;
        std::string titleKey;
        std::string descriptionKey;
        /// Replaces "*" in the description's text (a bike's name key), or empty.
        std::string descriptionArgKey;
    };

    /// Which of the service's own screens is up.
    enum class Overlay { None, SignInPrompt, Achievements };

    /// Reads the settings from "gamesvc.json" in the data folder.
    explicit GamesService(const engine::LaunchOptions& options);
    ~GamesService() override;

    const char* name() const override { return "games"; }
    void PollEvents() override;

    /// The running service, or nullptr outside a run.
    static GamesService* Instance();

    /// The client configuration: saved games on or off, the service's debug log.
    void Configure(bool enableSavedGames, bool debugLog);
    /// The achievements the service knows; reports of other ids are refused.
    void SetAchievements(std::vector<AchievementInfo> achievements);
    const std::vector<AchievementInfo>& achievements() const { return achievements_; }
    /// Where the overlays' texts come from; keys are shown without it.
    void SetTextLookup(TextLookup lookup) { textLookup_ = std::move(lookup); }

    const GamesServiceSettings& settings() const { return settings_; }
    /// Tests and tools: settings for the requests made from now on.
    void SetSettings(const GamesServiceSettings& settings);
    /// Tests: the service's clock (UTC), for the saved games' modified times.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // --- sign-in ---
    bool IsAuthenticated() const { return signedIn_; }
    /// Asks the player to sign in; callback gets the answer on a later frame.
    /// Requests made while one is pending get the same answer.
    void Authenticate(AuthCallback callback);
    void SignOut();

    // --- achievements ---
    /// Marks an achievement complete at 100 (lower progress is kept as it is);
    /// callback (may be empty) gets whether the service took it.
    void ReportProgress(const std::string& id, double progress, AuthCallback callback = {});
    /// The ids unlocked in the cloud folder.
    std::vector<std::string> UnlockedAchievements() const;
    /// Opens the achievements list; signed out it logs and shows nothing.
    void ShowAchievementsUI();

    // --- saved games ---
    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             OpenCallback callback);
    void CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update,
                      std::vector<std::uint8_t> data, OpenCallback callback);
    void ReadBinaryData(const SavedGame& game, ReadCallback callback);

    // --- what is on screen ---
    Overlay overlay() const { return overlay_; }
    /// Canvas rectangles (lower-left corner, size) of the overlays' buttons.
    static constexpr float kButtonWidth = 260.0f;
    static constexpr float kButtonHeight = 96.0f;
    static constexpr float kSignInAcceptX = 395.0f;
    static constexpr float kSignInRefuseX = 95.0f;
    static constexpr float kSignInButtonsY = 470.0f;
    static constexpr float kAchievementsCloseX = 245.0f;
    static constexpr float kAchievementsCloseY = 150.0f;

    /// The folder the service keeps its state in.
    const std::filesystem::path& cloudFolder() const { return cloudDir_; }

private:
    struct Answer {
        double readyAt;
        std::uint64_t sequence;
        std::function<void()> deliver;
    };

    void Schedule(std::function<void()> deliver, double delaySeconds);
    void AnswerSignIn(bool accepted);
    void OpenOverlay(Overlay which);
    void CloseOverlay();
    void UpdateOverlay();
    std::filesystem::path SavedGamePath(const std::string& filename) const;
    std::filesystem::path ConflictPath(const std::string& filename) const;
    std::filesystem::path AchievementsPath() const;
    std::string Text(const std::string& key) const;

    GamesServiceSettings settings_;
    std::filesystem::path cloudDir_;
    std::vector<AchievementInfo> achievements_;
    TextLookup textLookup_;
    Clock clock_;
    std::vector<Answer> answers_;
    std::uint64_t nextSequence_ = 1;
    bool signedIn_ = false;
    bool savedGamesEnabled_ = false;
    std::vector<AuthCallback> pendingSignIns_;
    Overlay overlay_ = Overlay::None;
    std::unique_ptr<GamesOverlayView> view_;
    bool captureThisFrame_ = false;
};

}  // namespace platform
