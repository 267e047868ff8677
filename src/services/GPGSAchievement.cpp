/*
 * Reports bike ownership to the platform games service as completed achievements. Awake prepares
 * the service; a sign-in found or made there leads to LateLogin, which walks the profile and sends
 * its reports through Report. Nothing here remembers what was sent, so each LateLogin starts again
 * from bike 1. Report drops a call while the player is signed out, which is why LateLogin has to
 * come after a sign-in.
 */
#include "services/GPGSAchievement.h"

#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "platform/gamesvc/GamesService.h"
#include "services/GPGSIds.h"
#include "services/GPGSManager.h"
#include "services/PlatformCloudSave.h"

VONDREL_REGISTER(GPGSAchievement) {
    cls.Method("ShowAchievement", &GPGSAchievement::ShowAchievement)
        .Method("LateLogin", &GPGSAchievement::LateLogin);
}

namespace {

// Sends full progress, 100.0, in one step, as an achievement here has no partial state. With no
// service or no signed-in player the call does nothing and gives the caller no sign of it.
void Report(const char* id) {
    platform::GamesService* service = platform::GamesService::Instance();
    if (service != nullptr && service->IsAuthenticated()) {
        service->ReportProgress(id, 100.0);
    }
}

}  // namespace

GPGSAchievement* GPGSAchievement::GetOrCreate() {
    if (GPGSAchievement* live = Instance()) {
        return live;
    }
    engine::GameObject* object = engine::GameObject::Create("GPGSAchievement");
    return object->AddComponent<GPGSAchievement>();
}

void GPGSAchievement::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (engine::Application::platform() == "android") {
        GPGSManager::Init();
        if (GPGSManager::IsSignedIn()) {
            LateLogin();
        }
        return;
    }
    GPGSManager::Describe();
    PlatformCloudSave::GetIsGameData();
    // The callback asks Instance() again instead of holding this, because the answer can come
    // after the component is gone.
    GPGSManager::SignIn([](bool success) {
        if (success && Instance() != nullptr) {
            Instance()->LateLogin();
        }
    });
}

void GPGSAchievement::Achievement_GetUnlicensedRider() {
    Report(GPGSIds::achievement_unlicensed_rider);
}
void GPGSAchievement::Achievement_GetStarterRider() {
    Report(GPGSIds::achievement_starter_rider);
}
void GPGSAchievement::Achievement_GetAmateurRider() {
    Report(GPGSIds::achievement_amateur_rider);
}
void GPGSAchievement::Achievement_GetProRider() {
    Report(GPGSIds::achievement_pro_rider);
}
void GPGSAchievement::Achievement_GetVeteranRider() {
    Report(GPGSIds::achievement_veteran_rider);
}
void GPGSAchievement::Achievement_GetMasterRider() {
    Report(GPGSIds::achievement_master_rider);
}

void GPGSAchievement::ReportBike(int bikeIndex) {
    switch (bikeIndex) {
        case 1:
            Achievement_GetUnlicensedRider();
            break;
        case 2:
            Achievement_GetStarterRider();
            break;
        case 3:
            Achievement_GetAmateurRider();
            break;
        case 4:
            Achievement_GetProRider();
            break;
        case 5:
            Achievement_GetVeteranRider();
            break;
        case 6:
            Achievement_GetMasterRider();
            break;
        default:
            break;  // the first bike has no achievement
    }
}

// With bikes 1, 2, 4 and 6 owned, the loop reports 1 and 2 and stops at 3, so 4 is left out; 6 is
// then tested apart. bikeUnlock must reach index 6. Without a profile nothing is reported.
void GPGSAchievement::LateLogin() {
    const UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return;
    }
    // bikes 1 to 5 are reported in order up to the first one not owned
    for (int bike = 1; bike <= 5 && profile->bikeUnlock[static_cast<size_t>(bike)]; ++bike) {
        ReportBike(bike);
    }
    if (profile->bikeUnlock[6]) {
        Achievement_GetMasterRider();
    }
}

void GPGSAchievement::ShowAchievement() {
    // SignIn does not call back for a player already signed in, so that case is answered here,
    // without another LateLogin.
    if (GPGSManager::IsSignedIn()) {
        if (platform::GamesService* service = platform::GamesService::Instance()) {
            service->ShowAchievementsUI();
        }
        return;
    }
    GPGSManager::SignIn([](bool success) {
        if (Instance() != nullptr) {
            Instance()->GetAchievement(success);
        }
    });
}

void GPGSAchievement::GetAchievement(bool success) {
    if (!success) {
        return;
    }
    if (platform::GamesService* service = platform::GamesService::Instance()) {
        service->ShowAchievementsUI();
    }
    LateLogin();
}
