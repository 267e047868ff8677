#pragma once
// A ride without content: a catalogue with known numbers, a new player's
// profile, the session with a fixed stage (support/FixedStage.h), the rider, the HUD, the camera
// and the ride's screens, each on an object of its own; the pause screen and
// the tutorial are their real templates, on a canvas as in the ride scene. Frames run at 1/64 s so
// that the game-time sums of the tests are exact.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/VondrelManager.h"
#include "data/UserConfig.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ride/effects/InGameCameraController.h"
#include "ride/effects/RiderColorController.h"
#include "ride/hud/InGameUIController.h"
#include "ride/rider/RiderController.h"
#include "ride/rider/RiderPhysicsTriggerController.h"
#include "ride/screens/PauseUIController.h"
#include "ride/screens/ResultUIController.h"
#include "ride/screens/ReviveUIController.h"
#include "ride/screens/ShieldUIController.h"
#include "screens/TutorialUIController.h"
#include "ride/session/InGameManager.h"
#include "ride/stage/BackgroundManager.h"
#include "support/FixedStage.h"
#include "support/WorldFixture.h"

namespace ride_test {

/// Frame time of the ride tests: exact in binary, so 2 s are exactly 128 frames.
inline constexpr float kDt = 1.0f / 64.0f;
inline int Frames(float seconds) {
    return static_cast<int>(seconds / kDt + 0.5f);
}

/// Every bike of the test catalogue: top speed 30 + 2 × level, acceleration 5 + level,
/// handling 10 + level, boost speed 45 + level, extra gold 0, 2.7, 3, 3.5, 4, 5.
inline std::vector<std::map<std::string, std::string>> TestBikes() {
    const char* extraGold[] = {"0", "2.7", "3", "3.5", "4", "5"};
    std::vector<std::map<std::string, std::string>> bikes;
    for (int b = 0; b < UserConfig::bikeCount; ++b) {
        std::map<std::string, std::string> bike;
        bike["star"] = std::to_string(b * 10);
        for (int l = 0; l <= 5; ++l) {
            const std::string n = std::to_string(l);
            bike["speed_" + n] = std::to_string(30 + 2 * l);
            bike["acc_" + n] = std::to_string(5 + l);
            bike["handing_" + n] = std::to_string(10 + l);
            bike["boost_" + n] = std::to_string(45 + l);
            bike["gold_" + n] = extraGold[l];
            if (l > 0) {
                bike["up_cost_b_" + n] = std::to_string(100 * l);
                bike["up_cost_n_" + n] = std::to_string(50 * l);
            }
        }
        bikes.push_back(bike);
    }
    return bikes;
}

class RideFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::PlayerPrefs::DeleteAll();
        // the app root runs the start-up (real catalogue, a new player) and lives across
        // rides, as it does across scene loads; the test's catalogue and profile replace
        // what it loaded
        root = engine::GameObject::Create("VondrelManager")->AddComponent<VondrelManager>();
        UserConfig::BuildTables(TestBikes());
        UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
        // a stage that opens neither the tutorial nor the shield offer
        Select(UserConfig::GameTheme::WheatField, UserConfig::GameDifficulty::Easy, 3);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
    }

    static UserData& Profile() { return *UserData::Instance(); }

    /// Selects a stage in the profile.
    static void Select(UserConfig::GameTheme theme, UserConfig::GameDifficulty difficulty,
                       int stage) {
        Profile().selectedTheme = theme;
        Profile().selectedDifficultyIndex = difficulty;
        Profile().selectedStageIndex = stage;
    }

    /// The scene objects; the ride starts with the first frame.
    void BuildRide(float gameTime = 60.0f, float stageLength = 1000.0f) {
        stage = engine::GameObject::Create("Stage")->AddComponent<FixedStage>();
        stage->gameTime = gameTime;
        stage->stageLength = stageLength;
        session = engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        riderObject = engine::GameObject::Create("Rider");
        colorCtrl = riderObject->AddComponent<RiderColorController>();
        rider = riderObject->AddComponent<RiderController>();
        triggerCtrl = riderObject->AddComponent<RiderPhysicsTriggerController>();
        hud = engine::GameObject::Create("HUD")->AddComponent<InGameUIController>();
        camera = engine::GameObject::Create("Camera")->AddComponent<InGameCameraController>();
        screensCanvas = engine::GameObject::Create("ScreensCanvas");
        screensCanvas->AddComponent<engine::RectTransform>();
        screensCanvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
        pause = Screen<PauseUIController>("Prefab/Screens/PauseUI");
        revive = Screen<ReviveUIController>("Prefab/Screens/ReviveUI");
        shield = Screen<ShieldUIController>("Prefab/Screens/ShieldUI");
        result = Screen<ResultUIController>("Prefab/Screens/ResultUI");
        tutorial = Screen<TutorialUIController>("Prefab/Screens/TutorialUI");
    }

    /// A screen template instantiated on the screens' canvas; its controller.
    template <class T>
    T* Screen(const char* path) const {
        const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
        engine::GameObject* go = engine::InstantiateOrThrow(prefab, screensCanvas->transform());
        return go->GetComponent<T>();
    }

    /// Ends the ride scene as a scene load does; the app root stays.
    static void EndRide() {
        engine::World::Get().DestroyNonPersistent();
        engine::Time::SetTimeScale(1.0f);
    }

    /// Runs frames until pred holds (at most limit); the number of frames run.
    static int RunUntil(const std::function<bool()>& pred, int limit = 1000) {
        int frames = 0;
        while (!pred() && frames < limit) {
            RunFrames(1, kDt);
            ++frames;
        }
        return frames;
    }

    static void Run(int frames) { RunFrames(frames, kDt); }
    static void RunSeconds(float seconds) { RunFrames(Frames(seconds), kDt); }

    VondrelManager* root = nullptr;
    FixedStage* stage = nullptr;
    InGameManager* session = nullptr;
    engine::GameObject* riderObject = nullptr;
    RiderController* rider = nullptr;
    RiderColorController* colorCtrl = nullptr;
    RiderPhysicsTriggerController* triggerCtrl = nullptr;
    InGameUIController* hud = nullptr;
    InGameCameraController* camera = nullptr;
    engine::GameObject* screensCanvas = nullptr;
    PauseUIController* pause = nullptr;
    ReviveUIController* revive = nullptr;
    ShieldUIController* shield = nullptr;
    ResultUIController* result = nullptr;
    TutorialUIController* tutorial = nullptr;
};

}  // namespace ride_test
