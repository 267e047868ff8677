#pragma once
// The addresses of the studio's servers and pages: the content server (the
// more-games list and its pictures), the consent information server (the
// data-protection description page), the reward server (the support team's
// reward door), and three pages: the help centre in Korean and in English and
// the studio's social-network page. They come from "servers.json" in the data
// folder, {"contentServer": "http://…", "consentServer": "http://…",
// "rewardServer": "http://…", "helpPageKorean": "https://…", "helpPageEnglish":
// "https://…", "socialPage": "https://…"}, and the servers also from the flags
// --content-server, --consent-server and --reward-server, a flag winning over
// the file. A server must be http or https with a host and without query or
// fragment, a page http or https with a host; anything else is logged and
// counts as none. A feature whose address is not set is unavailable and says so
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
        std::string rewardServer;
        /// Whole page addresses, kept as written; empty when not set.
        std::string helpPageKorean;
        std::string helpPageEnglish;
        std::string socialPage;
    };

    /// The server flags of the command line ("" when not given).
    struct Flags {
        std::string contentServer;
        std::string consentServer;
        std::string rewardServer;
    };

    /// The rule on the file's text (nullptr: no file) and the flags; each problem
    /// found is appended as a line of text.
    static Addresses Resolve(const std::string* fileText, const Flags& flags,
                             std::vector<std::string>& problems);
    /// The addresses of this run (data folder and command line); problems are logged.
    static Addresses Current();

    /// An address with its trailing "/" removed, or "" when it is not a web address
    /// without query or fragment.
    static std::string Normalise(const std::string& address);
};
