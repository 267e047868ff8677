#pragma once
// What the game asks the device: its language and network country, its unique
// id, whether another app is installed, whether the internet is reachable, the
// app's version and identifier, and opening an address in the browser or store.
// All of it is answered fresh on every call (the player may change the system
// language between runs; the game decides what to keep). Main thread.
//
// On the desktop:
// - language and country come from the system locale (SystemLocale); a desktop
//   has no SIM, so the "network" country is the locale's region, and --country CC
//   overrides it;
// - the unique id is DeviceId's file in the data folder;
// - installed apps are the package names listed in "installed-apps.txt" in the
//   data folder, one a line ("#" starts a comment); without the file nothing is
//   installed;
// - reachability follows NetworkReachability's rule.

#include <string>
#include <string_view>

#include "engine/device/NetworkReachability.h"

namespace engine {

class Device {
public:
    static constexpr const char* kInstalledAppsFile = "installed-apps.txt";

    /// "en", "ko", "pt", "zh-Hans", "zh-Hant" or "zh" (SystemLocale::LanguageCode).
    static std::string languageCode();
    /// The locale as phones print it ("en_US", "zh_TW_#Hant").
    static std::string localeText();
    /// Two lower-case letters ("us"), or "" when unknown.
    static std::string countryCode();
    /// 32 lower-case hex digits, the same on every call and every run of this installation.
    static std::string uniqueIdentifier();
    /// True when packageName is listed in the data folder's installed-apps.txt.
    static bool IsInstalled(std::string_view packageName);
    static NetworkReachability::Status internetReachability();
    static std::string version();
    static std::string identifier();

    /// Opens an address in the browser or the store: http and https addresses with a
    /// host, and the store addresses "market://…" and "itms-apps://…" (a desktop has no
    /// store app, so they open as the store's web pages). Anything else (file:,
    /// javascript:, data:, an address with spaces or control characters) is refused
    /// and logged. Headless runs open nothing: they log and trace ("open_url") what
    /// would open. True when the address was accepted.
    static bool OpenURL(std::string_view url);
    /// The address OpenURL hands to the system for url, or "" when it refuses it.
    static std::string BrowserAddress(std::string_view url);
};

}  // namespace engine
