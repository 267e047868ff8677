#pragma once
// The intro scene's consent decision, 2 s after the intro starts: a player who
// has consented goes on to the menu; a new player sees the terms panel when the
// game speaks Korean and the data-protection panel in the EU and UK (when the
// internet can be reached), and everybody else goes on, consent stored. The
// panels take it from there. Consent lives only in the preference "NewUser".

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class GDPRManager : public engine::Component {
    VONDREL_CLASS(GDPRManager)

    /// Preference: absent or "true" until consent is given, "false" after.
    static constexpr const char* kNewUserKey = "NewUser";
    /// Path of the data-protection description page on the consent server.
    static constexpr const char* kDescriptionPath = "/GdprServer/aosdesc.html";

    /// The device's network country is in the EU/EEA or the UK ("" is not).
    static bool IsEUCountry();
    static bool IsEUCountry(const std::string& country);

    /// What the start-up decision does, as plain data.
    struct Decision {
        bool openTerms = false;
        bool openGDPR = false;
        /// CIToMainScene (which waits 1 s itself).
        bool goToMenu = false;
        /// Store "NewUser" = "false".
        bool storeConsent = false;
    };
    /// hasNewUser: the preference exists; newUser: its value.
    static Decision Decide(bool hasNewUser, const std::string& newUser, bool korean, bool eu,
                           bool online);

    /// Opens the description page in the browser; without a consent server set
    /// (servers.json, --consent-server) it only logs that the page is unavailable.
    static void OpenDescriptionPage();
    /// Stores "NewUser" = "false" and flushes.
    static void StoreConsent();

    void Start() override;

private:
    engine::Routine DecideAfterIntro();
};
