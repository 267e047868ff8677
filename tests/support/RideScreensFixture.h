#pragma once
// The ride with its real screens and the services they use running headless:
// the pointer reaches the UI, the advertising stand-in answers at once, the
// English table is loaded, preferences live in a temporary folder and every
// trace event (sounds, profile saves, log lines) is kept for the test to read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/LoadingUIController.h"
#include "app/LocalizationParsingManager.h"
#include "app/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Screen.h"
#include "engine/core/Trace.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/ShopUIController.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/MobileAds.h"
#include "platform/gamesvc/GamesService.h"
#include "screens/PopupUIController.h"
#include "support/RideFixture.h"
#include "support/TempStore.h"

namespace ride_screens_test {

using ride_test::Frames;
using ride_test::kDt;

class RideScreensFixture : public ride_test::RideFixture {
protected:
    void SetUp() override {
        store = std::make_unique<testing_support::TempStore>();
        engine::LaunchOptions options{.headless = true, .seed = 3, .dataDir = store->dir()};
        engine::Application::SetOptionsForTest(options);  // the test's own runtime keeps the store
        engine::Application::StartSubsystems(options);
        engine::Screen::SetSize(750, 1334);
        platform::AdsSettings ads = platform::AdsSettings::Defaults(true);
        ads.fillRate = adFillRate;
        ads.latencySeconds = 0.0f;
        ads.rewardedSeconds = 1.0f;
        ads.interstitialSeconds = 1.0f;
        ads.closeWhenDone = false;
        platform::MobileAds::Instance()->SetSettings(ads);
        // a player signed in to the games service: the result screen's silent upload
        // reaches the saved game
        platform::GamesService& games = *platform::GamesService::Instance();
        platform::GamesServiceSettings answering = platform::GamesServiceSettings::Defaults(true);
        answering.latencySeconds = 0.0f;
        games.SetSettings(answering);
        games.Configure(true, false);
        games.Authenticate({});
        RideFixture::SetUp();
        engine::PlayerPrefs::SetInt("LocalizationIndex", 0);  // English
        engine::GameObject::Create("Localization")->AddComponent<LocalizationParsingManager>();
        loader = engine::GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
        loading = engine::InstantiateOrThrow(
                      engine::Resources::Load<engine::Prefab>("Prefab/UI/LoadingOverlay"))
                      ->GetComponent<LoadingUIController>();
    }
    void TearDown() override {
        RideFixture::TearDown();
        engine::AudioSystem::Get().Reset();
        engine::Application::StopSubsystems();
        store.reset();
    }

    /// The ride with its screens, the shop and the shared dialog on top; the camera greys
    /// through a post-processing layer.
    void BuildScreens(float gameTime = 60.0f) {
        BuildRide(gameTime);
        shop = Screen<ShopUIController>("Prefab/Screens/ShopUI");
        popup = Screen<PopupUIController>("Prefab/Screens/PopupUI");
        grey = camera->gameObject()->AddComponent<engine::PostProcessLayer>();
        grey->SetEnabled(false);
        camera->postProcessLayer = grey;
    }

    /// A press and a release on the middle of a control, one frame each, as a finger
    /// gives them: it reaches whatever is on top there.
    static void Click(const engine::Component* control) {
        const engine::Rect r = control->GetComponent<engine::RectTransform>()->canvasRect();
        ClickAt(r.center());
    }
    static void ClickAt(glm::vec2 canvas) {
        const glm::vec2 pixels = engine::Screen::CanvasToScreen(canvas);
        engine::Input::InjectPointer(engine::PointerAction::Down, pixels);
        Run(1);
        engine::Input::InjectPointer(engine::PointerAction::Up, pixels);
        Run(1);
    }
    static void PressBack() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Run(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Run(1);
    }
    /// The advert's own close button.
    static void CloseAdvert() {
        ClickAt(platform::AdOverlay::kCloseButtonMin +
                platform::AdOverlay::kCloseButtonSize * 0.5f);
    }

    static bool Interactable(const engine::Button* button) {
        return button != nullptr && button->IsInteractable();
    }

    /// One trace line: its frame, type and fields.
    using Event = nlohmann::json;
    /// Every trace event written since the test started, oldest first.
    std::vector<Event> Events() {
        store->LogLines();  // closes and reopens the trace, so the file is complete
        std::vector<Event> events;
        for (int i = 1;; ++i) {
            std::ifstream in(store->dir() / ("trace" + std::to_string(i) + ".jsonl"));
            if (!in) {
                break;
            }
            for (std::string line; std::getline(in, line);) {
                events.push_back(nlohmann::json::parse(line, nullptr, false));
            }
        }
        return events;
    }
    /// The sounds played from now on, each with the real time it started at.
    std::vector<std::pair<double, std::string>> RunRecordingSounds(float seconds) {
        std::vector<std::pair<double, std::string>> sounds;
        engine::AudioSystem::Get().TakePlayed();
        for (int i = 0; i < Frames(seconds); ++i) {
            Run(1);
            for (std::string& path : engine::AudioSystem::Get().TakePlayed()) {
                sounds.emplace_back(engine::Time::unscaledTime(), std::move(path));
            }
        }
        return sounds;
    }

    /// The advertising stand-in's fill rate for this test (set before SetUp).
    float adFillRate = 1.0f;
    std::unique_ptr<testing_support::TempStore> store;
    SceneLoader* loader = nullptr;
    LoadingUIController* loading = nullptr;
    engine::PostProcessLayer* grey = nullptr;
    ShopUIController* shop = nullptr;
    PopupUIController* popup = nullptr;
};

}  // namespace ride_screens_test
