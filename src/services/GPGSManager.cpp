/*
 * Sets up and queries the platform games service through static functions that keep no state of
 * their own. Init and Describe hand it the achievement table and a text lookup; SignIn wraps its
 * authentication with logging. Each public function fetches the service afresh and copes with its
 * absence, so a caller needs no check of its own.
 */
#include "services/GPGSManager.h"

#include "app/LocalizationParsingManager.h"
#include "engine/core/Debug.h"
#include "platform/gamesvc/GamesService.h"
#include "services/GPGSIds.h"

namespace {

// The achievements as the service's console lists them: title key, and the
// description "Own the *." with the bike's name
std::vector<platform::GamesService::AchievementInfo> Achievements() {
    // The Bike_Name numbers run one ahead of the bike indices in GPGSAchievement::ReportBike:
    // index 1 reports achievement_unlicensed_rider, whose row names Bike_Name2.
    return {
        {GPGSIds::achievement_unlicensed_rider, "Achievement_UnlicensedRider", "Achievement_Desc",
         "Bike_Name2"},
        {GPGSIds::achievement_starter_rider, "Achievement_StarterRider", "Achievement_Desc",
         "Bike_Name3"},
        {GPGSIds::achievement_amateur_rider, "Achievement_AmateurRider", "Achievement_Desc",
         "Bike_Name4"},
        {GPGSIds::achievement_pro_rider, "Achievement_ProRider", "Achievement_Desc", "Bike_Name5"},
        {GPGSIds::achievement_veteran_rider, "Achievement_VeteranRider", "Achievement_Desc",
         "Bike_Name6"},
        {GPGSIds::achievement_master_rider, "Achievement_MasterRider", "Achievement_Desc",
         "Bike_Name7"},
    };
}

void DescribeTo(platform::GamesService& service) {
    service.SetAchievements(Achievements());
    // the service's screens speak the player's language
    service.SetTextLookup([](const std::string& key) {
        // The manager is fetched on each lookup, so it need not exist yet when the lookup is set.
        // With no manager, or no text for the key, the key itself is returned.
        const LocalizationParsingManager* texts = LocalizationParsingManager::Instance();
        const auto text = texts != nullptr ? texts->LocalizationText(key) : std::nullopt;
        return text.value_or(key);
    });
}

}  // namespace

void GPGSManager::Init() {
    platform::GamesService* service = platform::GamesService::Instance();
    if (service == nullptr) {
        engine::Debug::LogWarning("games: the games service is not running");
        return;
    }
    service->Configure(/*enableSavedGames=*/true, /*debugLog=*/true);
    DescribeTo(*service);
}

void GPGSManager::Describe() {
    if (platform::GamesService* service = platform::GamesService::Instance()) {
        DescribeTo(*service);
    }
}

void GPGSManager::SignIn(SignInCallback onComplete) {
    platform::GamesService* service = platform::GamesService::Instance();
    // Here the callback runs before SignIn returns, unlike the normal answer, so a caller must be
    // ready for both.
    if (service == nullptr) {
        engine::Debug::LogWarning("games: the games service is not running");
        if (onComplete) {
            onComplete(false);
        }
        return;
    }
    if (service->IsAuthenticated()) {
        engine::Debug::Log("Already loged in");
        return;
    }
    // The callback is moved into the lambda because SignIn may have returned by the time the
    // answer comes.
    service->Authenticate([onComplete = std::move(onComplete)](bool success) {
        if (onComplete) {
            onComplete(success);
        }
        engine::Debug::Log(success ? "Log in success" : "Log in failed");
    });
}

bool GPGSManager::IsSignedIn() {
    const platform::GamesService* service = platform::GamesService::Instance();
    return service != nullptr && service->IsAuthenticated();
}
