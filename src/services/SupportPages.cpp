/*
 * Chooses a page's address from freshly resolved settings and hands it to the device to open, or
 * logs which setting is missing.
 */
#include "services/SupportPages.h"

#include "engine/core/Debug.h"
#include "engine/device/Device.h"

namespace {

void Open(const std::string& address, const char* page, const char* setting) {
    // An address that ServerSettings refused is empty too, so this message can follow a warning
    // about the same setting.
    if (address.empty()) {
        engine::Debug::Log(std::string("the ") + page + " is unavailable: " + setting +
                           " is not set in servers.json");
        return;
    }
    engine::Device::OpenURL(address);
}

}  // namespace

std::string SupportPages::HelpCentreAddress(bool korean,
                                            const ServerSettings::Addresses& addresses) {
    return korean ? addresses.helpPageKorean : addresses.helpPageEnglish;
}

void SupportPages::OpenHelpCentre(bool korean) {
    Open(HelpCentreAddress(korean, ServerSettings::Current()), "help-centre page",
         korean ? "helpPageKorean" : "helpPageEnglish");
}

void SupportPages::OpenSocialPage() {
    Open(ServerSettings::Current().socialPage, "social page", "socialPage");
}
