#pragma once
// The studio's pages a player opens from the settings: the help centre (its
// Korean page for Korean players, the English one for everybody else) and the
// studio's social-network page. The addresses are settings (ServerSettings);
// without one the page is unavailable and the log says which setting is missing.

#include <string>

#include "services/ServerSettings.h"

class SupportPages {
public:
    /// The help-centre page for a player; "" when it is not set.
    static std::string HelpCentreAddress(bool korean, const ServerSettings::Addresses& addresses);
    static void OpenHelpCentre(bool korean);
    static void OpenSocialPage();
};
