#include "app/SimplePlugIn.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

std::string SimplePlugIn::IsoLanguageFromLocale(const std::string& locale) {
    const std::string language = locale.substr(0, locale.find_first_of("_-"));
    if (language != "zh") {
        return language;
    }
    if (locale.find("Hans") != std::string::npos) {
        return "zh-Hans";
    }
    if (locale.find("Hant") != std::string::npos) {
        return "zh-Hant";
    }
    return "zh";
}

std::string SimplePlugIn::GetISOLanguageCode() {
    std::string locale;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language != nullptr) {
            locale = locales[0].language;
            if (locales[0].country != nullptr) {
                locale += std::string("_") + locales[0].country;
            }
        }
        SDL_free(locales);
    }
    return IsoLanguageFromLocale(locale);
}

std::string SimplePlugIn::GetCountryCode() {
    const engine::LaunchOptions& options = engine::Application::options();
    if (options.countryGiven) {
        return options.country;
    }
    // a desktop has no SIM card: the region of the system locale stands in
    std::string country;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].country != nullptr) {
            country = locales[0].country;
        }
        SDL_free(locales);
    }
    for (char& c : country) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return country;
}

bool SimplePlugIn::GetIsInstalled(const std::string& packageName) {
    engine::Debug::Log(" ********LaunchOtherApp ");
    (void)packageName;
    return false;
}

bool SimplePlugIn::IsInstalledApp(const std::string& bundleId) {
    return GetIsInstalled(bundleId);
}

void SimplePlugIn::AndroidQuit() {
    engine::Application::Quit();
}
