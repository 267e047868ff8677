/*
 * Holds the intro for two seconds, then asks the scene loader for the menu and saves the
 * preferences.
 */
#include "app/GDPRManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/SceneLoader.h"
#include "app/SimplePlugIn.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

VONDREL_REGISTER(GDPRManager) {}

bool GDPRManager::IsEUCountry() {
    static constexpr std::array<std::string_view, 31> kCountries = {
        "at", "be", "bg", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr",
        "gb", "gr", "hr", "hu", "ie", "is", "it", "li", "lt", "lu", "lv",
        "mt", "nl", "no", "pl", "pt", "ro", "se", "si", "sk"};
    // The list is in lower case and the match is exact, so "de" is found but "DE" is not.
    const std::string country = SimplePlugIn::GetCountryCode();
    return std::find(kCountries.begin(), kCountries.end(), country) != kCountries.end();
}

void GDPRManager::Start() {
    engine::Debug::Log("NewUser : " + engine::PlayerPrefs::GetString("NewUser"));
    StartCoroutine(Decide());
}

engine::Routine GDPRManager::Decide() {
    co_await engine::WaitForSeconds{2.0f};
    // With no loader alive the intro stays on screen, but the save below still runs.
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->CIToMainScene();
    }
    engine::PlayerPrefs::Save();
}
