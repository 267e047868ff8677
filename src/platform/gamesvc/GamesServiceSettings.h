#pragma once
// How the games-service stand-in behaves, read once when the service starts from
// "gamesvc.json" in the data folder (README.md, "Games-service stand-in settings"):
//
//   {"signIn": "prompt", "latencySeconds": 0.5, "signedIn": false,
//    "failOpen": false, "failCommit": false, "failRead": false,
//    "failReport": false, "playerName": "Rider"}
//
// Every key is optional. A missing file gives the defaults; a file that is not
// JSON, or a value of the wrong type, gives the default for that key and a log
// line naming it.

#include <filesystem>
#include <string>

namespace platform {

struct GamesServiceSettings {
    enum class SignInMode { Prompt, Accept, Refuse };

    /// Prompt: the player answers on the sign-in prompt (default with a window);
    /// Accept / Refuse: the service answers by itself (default headless: Accept).
    SignInMode signIn = SignInMode::Prompt;
    /// Real seconds from a request to its answer (0 to 600); 0 answers on the next frame.
    float latencySeconds = 0.5f;
    /// The run starts signed in (a player who signed in on an earlier day).
    bool signedIn = false;
    /// Scripted failures: opening a saved game, committing, reading, reporting.
    bool failOpen = false;
    bool failCommit = false;
    bool failRead = false;
    bool failReport = false;
    /// Shown on the sign-in prompt and the achievements list.
    std::string playerName = "Rider";

    static GamesServiceSettings Defaults(bool headless);
    /// Parses the text of a settings file; problems gets one line per rejected key.
    static GamesServiceSettings Parse(const std::string& json, bool headless,
                                      std::string& problems);
    /// Reads a settings file (at most 64 KiB); problems are written to the debug log.
    static GamesServiceSettings Load(const std::filesystem::path& file, bool headless);

    static constexpr const char* kFileName = "gamesvc.json";
};

}  // namespace platform
