/*
 * Merges the command-line flags and the settings file into one set of addresses, and drops those
 * that fail the address check. Current reads the file and the launch options, and Resolve applies
 * the rules without touching the disk or the log. Problems travel back as lines of text, which
 * Current then logs as warnings.
 */
#include "services/ServerSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/web/Url.h"

std::string ServerSettings::Normalise(const std::string& address) {
    std::string url = address;
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    // a base address: the paths of the features are appended to it
    if (!engine::Url::IsWebAddress(url) || url.find_first_of("?#") != std::string::npos) {
        return {};
    }
    return url;
}

ServerSettings::Addresses ServerSettings::Resolve(const std::string* fileText, const Flags& flags,
                                                  std::vector<std::string>& problems) {
    Addresses found;
    struct Entry {
        const char* key;
        const char* flag;  // nullptr: a page, set in the file only
        const std::string& flagValue;
        std::string& out;
    };
    // The page entries hold a reference to this string, so it has to live as long as the table.
    // Being empty, it sends them to the file for their value.
    const std::string noFlag;
    // out refers into found, so the loop below fills the result through this table. A new address
    // needs a row here as well as a member.
    Entry entries[] = {
        {"contentServer", "--content-server", flags.contentServer, found.contentServer},
        {"consentServer", "--consent-server", flags.consentServer, found.consentServer},
        {"rewardServer", "--reward-server", flags.rewardServer, found.rewardServer},
        {"helpPageKorean", nullptr, noFlag, found.helpPageKorean},
        {"helpPageEnglish", nullptr, noFlag, found.helpPageEnglish},
        {"socialPage", nullptr, noFlag, found.socialPage}};
    // Stays null when there is no file. contains() is false on null, so only the flags count then.
    nlohmann::json file;
    if (fileText != nullptr) {
        // With exceptions turned off, broken text gives a discarded value. That is not an object,
        // so it takes the same path as a valid JSON array or number.
        file = nlohmann::json::parse(*fileText, nullptr, false);
        if (!file.is_object()) {
            problems.push_back(std::string(kFileName) +
                               " is not a JSON object of addresses; its settings are ignored");
            file = nlohmann::json::object();
        }
    }
    for (Entry& e : entries) {
        std::string raw;
        std::string from;
        // A flag shuts out the file's value even if the flag is refused later: a bad
        // --reward-server leaves rewardServer empty and does not fall back to the file.
        if (!e.flagValue.empty()) {
            raw = e.flagValue;
            from = e.flag;
        } else if (file.contains(e.key)) {
            if (!file[e.key].is_string()) {
                problems.push_back(std::string(kFileName) + ": " + e.key +
                                   " must be a text such as \"http://127.0.0.1:8765\"");
                continue;
            }
            raw = file[e.key].get<std::string>();
            from = std::string(kFileName) + " " + e.key;
        }
        // An empty text in the file means "not set" and is passed over without a problem line.
        if (raw.empty()) {
            continue;
        }
        // a page is opened as written; a server gets the features' paths appended
        e.out = e.flag == nullptr ? (engine::Url::IsWebAddress(raw) ? raw : "") : Normalise(raw);
        if (e.out.empty()) {
            problems.push_back(from + ": '" + raw +
                               "' is not an http or https address with a host; ignored");
        }
    }
    return found;
}

ServerSettings::Addresses ServerSettings::Current() {
    const engine::LaunchOptions& options = engine::Application::options();
    std::string text;
    bool haveFile = false;
    const std::filesystem::path& dir = engine::Application::persistentDataPath();
    if (!dir.empty()) {
        std::ifstream in(dir / kFileName, std::ios::binary);
        if (in) {
            haveFile = true;
            // One byte more than allowed, so a file of 65537 bytes or more can be told from one of
            // exactly 65536 without reading the rest.
            text.resize(kMaxFileBytes + 1);
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            // A file shorter than the buffer ends the read early. gcount() tells how much arrived,
            // and the zero padding after it must go before parsing.
            text.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    std::vector<std::string> problems;
    if (text.size() > kMaxFileBytes) {
        problems.push_back(std::string(kFileName) + " is larger than 64 KiB; ignored");
        haveFile = false;
    }
    const Flags flags{options.contentServer, options.consentServer, options.rewardServer};
    Addresses found = Resolve(haveFile ? &text : nullptr, flags, problems);
    for (const std::string& problem : problems) {
        engine::Debug::LogWarning(problem);
    }
    return found;
}
