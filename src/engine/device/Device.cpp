/*
 * Answers each device question afresh by asking the locale, id, network and application code,
 * keeping no state of its own. Two answers are worked out here: whether an app is named in the
 * installed apps file, and which web address stands for a requested one. OpenURL passes every
 * request through BrowserAddress first, and an empty result means refusal.
 */
#include "engine/device/Device.h"

#include <SDL2/SDL.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Trace.h"
#include "engine/device/DeviceId.h"
#include "engine/device/SystemLocale.h"
#include "engine/web/Url.h"

namespace engine {
namespace {

// The result is a view into s and lives no longer than its text. Text made only of blanks gives an
// empty view.
std::string_view Trim(std::string_view s) {
    const size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return {};
    }
    return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

// the store addresses' web pages, for a desktop without a store app
constexpr std::string_view kAndroidStoreWeb = "https://play.google.com/store/apps/";

}  // namespace

std::string Device::languageCode() {
    return SystemLocale::FromSystem().LanguageCode();
}
std::string Device::localeText() {
    return SystemLocale::FromSystem().Text();
}

std::string Device::countryCode() {
    // The flag decides, not the text, so a given country is returned exactly as set, even when
    // empty.
    if (Application::options().countryGiven) {
        return Application::options().country;
    }
    return SystemLocale::FromSystem().CountryCode();
}

std::string Device::uniqueIdentifier() {
    return DeviceId::LoadOrCreate(Application::persistentDataPath());
}

bool Device::IsInstalled(std::string_view packageName) {
    const std::filesystem::path& dir = Application::persistentDataPath();
    if (dir.empty() || Trim(packageName).empty()) {
        return false;
    }
    // A missing file makes the first getline fail, so nothing counts as installed.
    std::ifstream in(dir / kInstalledAppsFile);
    std::string line;
    // a settings file, not outside data, but still read no further than a sane size
    for (int lines = 0; lines < 10000 && std::getline(in, line); ++lines) {
        // Without a '#', find returns npos and substr keeps the whole line. A line
        // "com.example.app # test" yields "com.example.app"; a comment-only line yields an empty
        // name and is skipped.
        const std::string_view name = Trim(std::string_view(line).substr(0, line.find('#')));
        if (!name.empty() && name == Trim(packageName)) {
            return true;
        }
    }
    return false;
}

NetworkReachability::Status Device::internetReachability() {
    return NetworkReachability::Query();
}
std::string Device::version() {
    return Application::version();
}
std::string Device::identifier() {
    return Application::identifier();
}

std::string Device::BrowserAddress(std::string_view url) {
    const std::string scheme = Url::Scheme(url);
    if (scheme == "http" || scheme == "https") {
        return Url::IsWebAddress(url) ? std::string(url) : std::string();
    }
    if (scheme == "market") {
        // Skips the scheme and its colon, then the slashes if present, so "//details?id=a" leaves
        // "details?id=a" to append to the store's web address.
        std::string_view rest = url.substr(scheme.size() + 1);
        if (rest.starts_with("//")) {
            rest.remove_prefix(2);
        }
        return rest.empty() ? std::string() : std::string(kAndroidStoreWeb) + std::string(rest);
    }
    if (scheme == "itms-apps" || scheme == "itms-appss") {
        const std::string_view rest = url.substr(scheme.size() + 1);
        // The rest still starts with its slashes, so only "https:" goes in front. The result must
        // then pass the same check as an ordinary web address.
        const std::string web = "https:" + std::string(rest);
        return Url::IsWebAddress(web) ? web : std::string();
    }
    return {};
}

bool Device::OpenURL(std::string_view url) {
    const std::string address = BrowserAddress(url);
    if (address.empty()) {
        Debug::LogWarning("OpenURL: refused '" + std::string(url) +
                          "' (only http, https, market and itms-apps addresses open)");
        return false;
    }
    // Comes after the refusal, so a headless run accepts and refuses the same addresses as a
    // normal one.
    if (Application::isHeadless()) {
        Debug::Log("OpenURL: headless, not opened: " + address);
        Trace::Emit("open_url", {{"url", std::string(url)}, {"address", address}});
        return true;
    }
    // SDL returns 0 on success.
    if (SDL_OpenURL(address.c_str()) != 0) {
        Debug::LogWarning("OpenURL: the system could not open " + address + ": " + SDL_GetError());
        return false;
    }
    Debug::Log("OpenURL: " + address);
    return true;
}

}  // namespace engine
