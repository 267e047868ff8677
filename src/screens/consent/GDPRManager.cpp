/*
 * Waits out the intro, gathers the language, country, network state and stored preference, and
 * hands them to Decide, which touches nothing and returns flags. DecideAfterIntro then acts on
 * those flags: it opens panels, asks for the menu and writes the preference. Where the menu has to
 * wait for an answer, nothing is stored here; the panel's accept path calls StoreConsent later.
 */
#include "screens/consent/GDPRManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/LocalizationParsingManager.h"
#include "app/SceneLoader.h"
#include "app/SimplePlugIn.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/device/Device.h"
#include "screens/consent/GDPRUIController.h"
#include "screens/consent/TermsOfServiceUIController.h"
#include "services/ServerSettings.h"

using engine::PlayerPrefs;

VONDREL_REGISTER(GDPRManager) {}

bool GDPRManager::IsEUCountry(const std::string& country) {
    // The size must equal the number of codes: a larger one would leave empty entries, and an
    // empty country code would then match. Codes are compared exactly, so "DE" is not found.
    static constexpr std::array<std::string_view, 31> kCountries = {
        "at", "be", "bg", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr",
        "gb", "gr", "hr", "hu", "ie", "is", "it", "li", "lt", "lu", "lv",
        "mt", "nl", "no", "pl", "pt", "ro", "se", "si", "sk"};
    return std::find(kCountries.begin(), kCountries.end(), country) != kCountries.end();
}

bool GDPRManager::IsEUCountry() {
    return IsEUCountry(SimplePlugIn::GetCountryCode());
}

GDPRManager::Decision GDPRManager::Decide(bool hasNewUser, const std::string& newUser, bool korean,
                                          bool eu, bool online) {
    Decision d;
    // An absent preference counts as a new player whatever newUser holds; a stored value other
    // than "true" goes straight to the menu, with no other flag set.
    if (hasNewUser && newUser != "true") {
        d.goToMenu = true;
        return d;
    }
    // Korean in Germany and online opens both panels; Korean outside the list opens only the
    // terms, so the menu waits for them.
    d.openTerms = korean;
    if (eu) {
        if (online) {
            d.openGDPR = true;
        } else {
            // no notice can be shown without a connection; a terms panel opened
            // above goes with the intro scene
            d.goToMenu = true;
            d.storeConsent = true;
        }
    } else if (!korean) {
        d.goToMenu = true;
        d.storeConsent = true;
    }
    return d;
}

void GDPRManager::StoreConsent() {
    PlayerPrefs::SetString(kNewUserKey, "false");
    PlayerPrefs::Save();
}

void GDPRManager::OpenDescriptionPage() {
    const std::string server = ServerSettings::Current().consentServer;
    if (server.empty()) {
        engine::Debug::Log(
            "the data-protection description page is unavailable: no consent server is set "
            "(consentServer in servers.json or --consent-server)");
        return;
    }
    // The path starts with a slash, so the server is joined as it stands.
    engine::Device::OpenURL(server + kDescriptionPath);
}

void GDPRManager::Start() {
    engine::Debug::Log("NewUser : " + PlayerPrefs::GetString(kNewUserKey));
    StartCoroutine(DecideAfterIntro());
}

engine::Routine GDPRManager::DecideAfterIntro() {
    co_await engine::WaitForSeconds{2.0f};
    const LocalizationParsingManager* localization = LocalizationParsingManager::Instance();
    const bool korean =
        localization != nullptr && localization->GetCurrentSystemLanguage() == LanguageType::Korean;
    const bool eu = IsEUCountry();
    const bool online =
        engine::Device::internetReachability() != engine::NetworkReachability::Status::NotReachable;
    const Decision d = Decide(PlayerPrefs::HasKey(kNewUserKey), PlayerPrefs::GetString(kNewUserKey),
                              korean, eu, online);
    if (d.openTerms) {
        if (TermsOfServiceUIController* terms = TermsOfServiceUIController::Instance()) {
            terms->SetOnPopUI();
        }
    }
    if (d.openGDPR) {
        if (GDPRUIController* gdpr = GDPRUIController::Instance()) {
            gdpr->SetOnPopUI();
        }
    }
    if (d.goToMenu) {
        if (SceneLoader* loader = SceneLoader::Instance()) {
            loader->CIToMainScene();
        }
    }
    // CIToMainScene waits 1 s itself, so the preference is written and flushed before the scene
    // changes.
    if (d.storeConsent) {
        PlayerPrefs::SetString(kNewUserKey, "false");
    }
    PlayerPrefs::Save();
}
