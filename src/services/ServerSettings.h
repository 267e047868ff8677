#pragma once
// The addresses of the studio's servers: the content server (the more-games
// list and its pictures) and the consent information server (the
// data-protection description page). They come from "servers.json" in the data
// folder, {"contentServer": "http://…", "consentServer": "http://…"}, and from
// the flags --content-server and --consent-server, a flag winning over the file.
// An address must be http or https with a host; anything else is logged and
// counts as none. A feature whose server is not set is unavailable and says so
// in the log. Read afresh on every call (the file is small and asked rarely).

#include <cstddef>
#include <string>
#include <vector>

class ServerSettings {
public:
    static constexpr const char* kFileName = "servers.json";
    /// Bytes of settings file read at most.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    struct Addresses {
        /// Without a trailing "/"; empty when not set.
        std::string contentServer;
        std::string consentServer;
    };

    /// The rule on the file's text (nullptr: no file) and the two flags ("" when
    /// not given); each problem found is appended as a line of text.
    static Addresses Resolve(const std::string* fileText, const std::string& contentFlag,
                             const std::string& consentFlag, std::vector<std::string>& problems);
    /// The addresses of this run (data folder and command line); problems are logged.
    static Addresses Current();

    /// An address with its trailing "/" removed, or "" when it is not a web address
    /// without query or fragment.
    static std::string Normalise(const std::string& address);
};
