#pragma once
// A headless world with the games-service stand-in (and every other service)
// running on a temporary data folder and cloud folder, its log lines and trace
// through TempStore, and helpers to run the main loop until something happens
// and to press the service's own buttons.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "platform/gamesvc/GamesService.h"
#include "services/PlatformCloudSave.h"
#include "support/TempStore.h"
#include "support/WorldFixture.h"

namespace testing_support {

class GamesFixture : public WorldFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    using Settings = platform::GamesServiceSettings;

    void SetUp() override {
        WorldFixture::SetUp();
        store = std::make_unique<TempStore>();
        cloudDir = store->dir() / "cloud";
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::Application::StopSubsystems();
        UserData::SetInstance(nullptr);
        store.reset();
    }

    /// The services of a headless run on platform, the games service answering as settings say.
    void Start(const std::string& platform, const Settings& settings = Answering(true)) {
        const engine::LaunchOptions options{
            .headless = true, .dataDir = store->dir(), .cloudDir = cloudDir, .platform = platform};
        engine::Application::SetOptionsForTest(options);
        engine::Application::StartSubsystems(options);
        Games().SetSettings(settings);
    }
    static platform::GamesService& Games() { return *platform::GamesService::Instance(); }

    /// Settings whose sign-in is answered by the service after 0.1 s.
    static Settings Answering(bool accept) {
        Settings s;
        s.signIn = accept ? Settings::SignInMode::Accept : Settings::SignInMode::Refuse;
        s.latencySeconds = 0.1f;
        return s;
    }

    /// A press and a release in the middle of one of the service's buttons.
    static void ClickButton(float x, float y) {
        const glm::vec2 canvas(x + platform::GamesService::kButtonWidth * 0.5f,
                               y + platform::GamesService::kButtonHeight * 0.5f);
        const glm::vec2 pixels = engine::Screen::CanvasToScreen(canvas);
        engine::Input::InjectPointer(engine::PointerAction::Down, pixels);
        RunFrames(1, kDt);
        engine::Input::InjectPointer(engine::PointerAction::Up, pixels);
        RunFrames(1, kDt);
    }

    std::unique_ptr<TempStore> store;
    std::filesystem::path cloudDir;
};

}  // namespace testing_support
