#pragma once
// The app root: created with the first scene, it runs the game's start-up
// (profile, catalogue, ad-button reward, ads manager, launch event, first-open
// flag, social SDK) once per process and then lives across every scene load,
// holding the little state that must outlive a scene and owning how the app
// quits. A second app root (the first scene loaded again) destroys its object
// at once and the first one stays.

#include <array>
#include <cstdint>
#include <functional>

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"

class VondrelManager
    : public engine::SceneSingleton<VondrelManager, engine::OnDuplicate::DestroySelf> {
    VONDREL_CLASS(VondrelManager)

public:
    /// The current ad-button reward: paid in cash (true) or gold (false), and how much.
    static inline bool isCash = false;
    static inline std::int32_t reward = 0;

    /// Set at start-up when the app has been opened before; the garage clears it.
    bool isMoreGameShow = false;
    /// The previous ride; Count and 1000 mean none yet. Not saved.
    UserConfig::GameTheme prevTheme = UserConfig::GameTheme::Count;
    UserConfig::GameDifficulty prevDifficulty = UserConfig::GameDifficulty::Easy;
    std::int32_t prevStageIndex = 1000;
    /// Result-screen exits counted toward the next interstitial.
    std::int32_t interstitialCount = 0;

    /// Preference key: 1 once the app has been started at least once.
    static constexpr const char* isFirstOpenKey = "IsFirstOpen";
    /// The music tracks in the audio manager's order: 0 menu, 1 ride; both loop.
    static constexpr std::array<const char*, 2> musicTracks{"Sounds/BGM/BGM_Main",
                                                            "Sounds/BGM/BGM_Game"};
    /// The analytics event logged at every launch.
    static constexpr const char* launchEvent = "vondrel_launched";

    /// Rolls a new ad-button reward from the profile's star count and refreshes the ad button.
    static void GetReward();
    /// Completion handler of the social SDK's initialisation.
    static void InitCallback();
    /// Quits the app (the quit popup's "Yes", a refused consent).
    static void ApplicationQuit();

    /// How the process ends when the runtime reports that the app is quitting.
    /// The default closes the trace, the log and the preference store and ends
    /// the process at once; tests put a function of their own here.
    static inline std::function<void()> endProcess;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    /// Shows the reward on the menu's ad button, when the menu is loaded.
    static void RefreshAdButton();
    /// The start-up steps from the catalogue on; false when it stopped early.
    bool StartUp();
    void RegisterMusicTracks();
};
