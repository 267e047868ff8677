#pragma once
// The one coordinator of a ride: builds the stage, starts the ride music, opens
// the tutorial (first stage) or the shield offer (repeated stage), runs the
// countdown and the progress, takes time off for crashes, turns a time-out
// into the revive offer and the end point into a clear (mission flags, stars
// and rewards into the profile, the clear banner, the result screen 3 s later),
// and sends the back key and an application pause to the pause screen.
// Exists once in the ride scene, found with Instance().

#include <array>
#include <string>
#include <vector>

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Renderer;
}

class InGameManager : public engine::SceneSingleton<InGameManager> {
    VONDREL_CLASS(InGameManager)
    /// [0] cleared, [1] cleared without a crash, [2] star collected.
    using MissionFlags = std::array<bool, 3>;

    /// The curved-world bend of every shared material of these renderers: "_QOffset" =
    /// valueX, "_yOffset" = valueY. The materials are shared, so everything drawn with them
    /// bends alike.
    static void SetCurvedShaderValue(const std::vector<engine::Renderer*>& renderers, float valueX,
                                     float valueY);

    /// From the stage builder while it builds the stage: the time limit (s) and the
    /// distance from the start line to the end point (units along z).
    void SetCurrentStageInfo(float gameTime, float length);
    /// A crash that counts: 1, 2, then 3 s off the clock, never below 0.01 s.
    void ProcessCrashPenalty();
    /// The rider reached the end point: the clear. Only the first call counts.
    void ProcessGameOver();
    /// The stage could not be built: the ride ends at once with a logged error
    /// and goes back to the menu, clearing nothing and paying nothing.
    void LeaveWithoutStage(const std::string& reason);
    /// From the revive offer: the clock is set to 20 s and the crash count starts again.
    void Revive();
    /// The back key: the pause screen.
    void BackButtonEvent();

    /// Rider z over the stage length, unclamped (the rider rides on past the end).
    float CurrentProgress() const { return currentProgress; }
    bool IsTimeOver() const { return isTimeOver; }
    /// The gold the profile held when the ride last saved it: it changes with every save.
    int savedGold() const { return savedGold_; }
    void SetIsTimeOver(bool value) { isTimeOver = value; }
    /// While the tutorial is open the clock and the rider stand still.
    bool IsTutorialOpened() const { return isTutorialOpened; }
    void SetIsTutorialOpened(bool value) { isTutorialOpened = value; }

    /// Crashes since the start or the last revive; saturates at 3.
    int crashCount = 0;
    /// Seconds left on the clock.
    float remainGameTime = 0.0f;
    /// Units from z = 0 to the end point.
    float stageLength = 0.0f;
    /// The end point was reached; the clock stops.
    bool isGameOver = false;
    float currentProgress = 0.0f;
    bool isTimeOver = false;
    bool isTutorialOpened = false;

    // --- development: ride this stage and bike instead of the profile's selection ---
    bool isTest = false;
    UserConfig::GameTheme testTheme = UserConfig::GameTheme::WheatField;
    UserConfig::GameDifficulty testDifficulty = UserConfig::GameDifficulty::Easy;
    int testStageIndex = 0;
    UserConfig::BikeType testBikeType = UserConfig::BikeType::Reitwagen;
    int testEngineLevel = 0;
    int testHandlingLevel = 0;
    int testBoostLevel = 0;

    /// The flags handed to the result screen: before and after this ride's clear.
    MissionFlags prevClearState{};
    MissionFlags currClearState{};

    /// Real seconds between two saves of what the ride has earned so far.
    static constexpr float earningsSaveInterval = 2.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine OpenTutorialAfterDelay();
    engine::Routine OfferShieldAfterDelay();
    engine::Routine OpenResultAfterDelay();
    /// Stores the profile when gold has changed since the last save.
    void SaveEarnings();
    int savedGold_ = 0;
    double lastSaveTime_ = 0.0;
};
