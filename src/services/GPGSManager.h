#pragma once
// Signs the player in to the games service (src/platform/gamesvc). Sign-in is
// never forced: the achievements button, the settings page's cloud buttons and
// the ios start-up ask for it.

#include <functional>

class GPGSManager {
public:
    using SignInCallback = std::function<void(bool success)>;

    /// Configures the games-service client: saved games on, its debug log on, and
    /// the six achievements with their texts.
    static void Init();
    /// The six achievements and their texts alone (platforms without saved games).
    static void Describe();
    /// Signs the local player in. Already signed in: logs "Already loged in" and
    /// never calls onComplete. Otherwise onComplete gets the answer on a later
    /// frame, then "Log in success" or "Log in failed" is logged.
    static void SignIn(SignInCallback onComplete);
    /// The local player is signed in.
    static bool IsSignedIn();
};
