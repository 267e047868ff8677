#pragma once
// What the game asks the device: the network country, the device language,
// whether another app is installed, and quitting.

#include <string>

class SimplePlugIn {
public:
    /// The network country in lower case ("kr"), "" when the device has none.
    static std::string GetCountryCode();
    /// The device language: the part of the locale before "_" ("ko"), with
    /// Chinese as "zh-Hans" or "zh-Hant" when the locale names the script.
    static std::string GetISOLanguageCode();
    static bool GetIsInstalled(const std::string& packageName);
    static bool IsInstalledApp(const std::string& bundleId);
    /// Ends the app cleanly (the main loop stops after this frame).
    static void AndroidQuit();

    /// The language rule applied to a locale text such as "zh_CN_#Hans" or "pt_BR".
    static std::string IsoLanguageFromLocale(const std::string& locale);

    /// "N": never read; it is never replaced, so every call asks the device.
    static inline std::string countryCode = "N";
};
