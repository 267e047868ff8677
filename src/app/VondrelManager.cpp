#include "app/VondrelManager.h"

#include "app/AudioManager.h"

#include <cstdlib>
#include <exception>

#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "menu/MainTopUIController.h"
#include "platform/AnalyticsSdk.h"
#include "platform/SocialSdk.h"
#include "services/AdmobManager.h"

VONDREL_REGISTER(VondrelManager) {
    cls.Field("isMoreGameShow", &VondrelManager::isMoreGameShow)
        .Field("prevTheme", &VondrelManager::prevTheme)
        .Field("prevDifficulty", &VondrelManager::prevDifficulty)
        .Field("prevStageIndex", &VondrelManager::prevStageIndex)
        .Field("interstitialCount", &VondrelManager::interstitialCount);
}

namespace {

struct GoldBand {
    std::int32_t minStars;
    std::int32_t low;
    std::int32_t high;  // excluded
};

// from the most stars down; the last band takes everything below 20
constexpr GoldBand kGoldBands[] = {
    {300, 28323, 37766}, {215, 19927, 26570}, {150, 12719, 16959},
    {60, 6429, 8574},    {20, 2707, 3610},    {INT32_MIN, 603, 805},
};

void EndProcessNow() {
    // everything written so far is made durable, then nothing else runs
    std::_Exit(engine::Application::CloseOutputs());
}

}  // namespace

VondrelManager::~VondrelManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void VondrelManager::Awake() {
    if (instance != nullptr && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Debug::Log("VondrelManager GetReward");
    UserData::Initialize();
    if (!StartUp()) {
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

bool VondrelManager::StartUp() {
    // the menu and the ride ask for 60 frames a second; until then (the intro and its
    // consent panels) a window would otherwise draw as fast as the machine allows
    engine::Application::SetTargetFrameRate(60);
    try {
        UserConfig::InitializeUserConfig();
    } catch (const std::exception& e) {
        // the resource ships with the game: this is a build fault, and nothing after it can work
        engine::Debug::LogError(std::string("the bike catalogue does not load: ") + e.what() +
                                "; start-up stops here");
        return false;
    }
    UserData::LoadData();
    GetReward();
    AdmobManager::GetSharedInstance();
    platform::AnalyticsSdk::LogEvent(launchEvent);
    RegisterMusicTracks();
    if (engine::PlayerPrefs::GetInt(isFirstOpenKey, 0) == 1) {
        isMoreGameShow = true;
    } else {
        engine::PlayerPrefs::SetInt(isFirstOpenKey, 1);
        engine::PlayerPrefs::Save();
    }
    if (platform::SocialSdk::IsInitialized()) {
        platform::SocialSdk::ActivateApp();
    } else {
        platform::SocialSdk::Init(&VondrelManager::InitCallback);
    }
    return true;
}

void VondrelManager::RegisterMusicTracks() {
    // track 0 is the menu's, track 1 the ride's; both loop
    AudioManager* audio = AudioManager::GetSharedInstance();
    for (const char* track : musicTracks) {
        audio->AddBgmAudioClip(track, true);
    }
}

void VondrelManager::GetReward() {
    if (engine::Random::Range(0, 10) < 2) {
        const int c = engine::Random::Range(0, 10);
        reward = c < 2 ? 75 : (c < 5 ? 55 : 35);
        isCash = true;
    } else {
        const UserData* profile = UserData::Instance();
        const std::int32_t stars = profile != nullptr ? profile->star : 0;
        for (const GoldBand& band : kGoldBands) {
            if (stars >= band.minStars) {
                reward = engine::Random::Range(band.low, band.high);
                break;
            }
        }
        isCash = false;
    }
    RefreshAdButton();
}

void VondrelManager::RefreshAdButton() {
    if (MainTopUIController* bar = MainTopUIController::Instance()) {
        bar->GetAdButtonRewardText();
    }
}

void VondrelManager::InitCallback() {
    if (platform::SocialSdk::IsInitialized()) {
        platform::SocialSdk::ActivateApp();
    } else {
        engine::Debug::Log("Failed to Initialize the social SDK");
    }
}

void VondrelManager::ApplicationQuit() {
    // On Android the quit helper ends the app (SimplePlugIn::AndroidQuit, with the
    // device helpers); this build ends through the runtime on every platform.
    engine::Application::Quit();
}

void VondrelManager::Update() {
    if (instance != this) {
        return;
    }
    if (engine::Application::isDebug() && engine::Input::GetKeyUp(engine::KeyCode::L)) {
        // the ad reward popup with a cash reward of 1000, not credited
        // (AdRewardUIController::GetReward(true, 1000)): a development aid, so it waits for the
        // debug flag; a player must not see a reward he was not given
        engine::Debug::Log("debug key L: ad reward popup, cash 1000 (shown only, not credited)");
    }
}

void VondrelManager::OnApplicationQuit() {
    if (instance != this) {
        return;
    }
    if (endProcess) {
        endProcess();
    } else {
        EndProcessNow();
    }
}
