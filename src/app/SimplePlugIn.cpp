/*
 * Passes device and application queries on to the engine; only the locale parsing does work of its
 * own, producing codes in the form the language list uses.
 */
#include "app/SimplePlugIn.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/device/Device.h"

std::string SimplePlugIn::IsoLanguageFromLocale(const std::string& locale) {
    // "en_US" and "en-US" both give "en"; without a separator substr gets npos and keeps the whole
    // string.
    const std::string language = locale.substr(0, locale.find_first_of("_-"));
    if (language != "zh") {
        return language;
    }
    // Chinese needs its script as well: "zh-Hant-TW" gives "zh-Hant", while "zh_CN" names no
    // script and stays "zh".
    if (locale.find("Hans") != std::string::npos) {
        return "zh-Hans";
    }
    if (locale.find("Hant") != std::string::npos) {
        return "zh-Hant";
    }
    return "zh";
}

std::string SimplePlugIn::GetISOLanguageCode() {
    return IsoLanguageFromLocale(engine::Device::localeText());
}

std::string SimplePlugIn::GetCountryCode() {
    return engine::Device::countryCode();
}

bool SimplePlugIn::GetIsInstalled(const std::string& packageName) {
    engine::Debug::Log(" ********LaunchOtherApp ");
    return engine::Device::IsInstalled(packageName);
}

bool SimplePlugIn::IsInstalledApp(const std::string& bundleId) {
    return GetIsInstalled(bundleId);
}

void SimplePlugIn::AndroidQuit() {
    engine::Application::Quit();
}
