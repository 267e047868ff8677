#pragma once
// A world with the advertising stand-in and the sound service running headless,
// preferences in a temporary data folder, and helpers to press the advert's
// close button and to run the main loop for a span of real seconds.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Screen.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/MobileAds.h"
#include "support/WorldFixture.h"

namespace testing_support {

class AdsFixture : public WorldFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        WorldFixture::SetUp();
        engine::Debug::SetQuiet(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  ("vondrel-ads-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        engine::AudioListener::Reset();
    }
    void TearDown() override {
        engine::AudioSystem::Get().Reset();
        WorldFixture::TearDown();
        engine::Application::StopSubsystems();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dataDir);
        engine::AudioListener::Reset();
        engine::Debug::SetQuiet(false);
    }

    /// Starts the subsystems for a headless run on platform (reads dataDir/ads.json).
    void StartServices(const std::string& platform = "android", std::uint64_t seed = 0) {
        engine::LaunchOptions options{
            .headless = true, .seed = seed, .dataDir = dataDir, .platform = platform};
        engine::Application::SetOptionsForTest(options);
        engine::Application::StartSubsystems(options);
        engine::AudioSystem::Get().Reset();
    }
    static platform::MobileAds& Ads() { return *platform::MobileAds::Instance(); }
    /// Settings with a fill rate and a latency; adverts close only when told to.
    static platform::AdsSettings Settings(float fillRate, float latencySeconds) {
        platform::AdsSettings s = platform::AdsSettings::Defaults(false);
        s.fillRate = fillRate;
        s.latencySeconds = latencySeconds;
        return s;
    }

    /// A press and a release at a canvas point, one frame each.
    static void Click(glm::vec2 canvas) {
        const glm::vec2 pixels = engine::Screen::CanvasToScreen(canvas);
        engine::Input::InjectPointer(engine::PointerAction::Down, pixels);
        RunFrames(1, kDt);
        engine::Input::InjectPointer(engine::PointerAction::Up, pixels);
        RunFrames(1, kDt);
    }
    static void ClickClose() {
        Click(platform::AdOverlay::kCloseButtonMin + platform::AdOverlay::kCloseButtonSize * 0.5f);
    }

    std::filesystem::path dataDir;
};

}  // namespace testing_support
