/*
 * Turns the system's locale names into language, script and region. Names from SDL come first,
 * then those from the environment; the first that parses wins, with plain English as the fallback.
 * The text, language code and country code are all derived from the three parsed fields.
 */
#include "engine/device/SystemLocale.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine {
namespace {

// Tests ASCII ranges directly, so the process's C locale has no effect. Empty text fails.
bool AllLetters(std::string_view s) {
    for (const char c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return !s.empty();
}

bool AllDigits(std::string_view s) {
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !s.empty();
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Expects the region in upper case, as Parse stores it. An unlisted or empty region implies no
// script.
std::string ImpliedChineseScript(std::string_view region) {
    if (region == "TW" || region == "HK" || region == "MO") {
        return "Hant";
    }
    if (region == "CN" || region == "SG" || region == "MY") {
        return "Hans";
    }
    return {};
}

}  // namespace

std::optional<SystemLocale> SystemLocale::Parse(std::string_view text) {
    // drop ".codeset" and "@modifier"
    text = text.substr(0, text.find_first_of(".@"));
    if (text == "C" || text == "POSIX") {
        return std::nullopt;
    }
    SystemLocale locale;
    bool first = true;
    // The test of first lets empty text enter once, where the language rule rejects it.
    while (!text.empty() || first) {
        const size_t cut = text.find_first_of("_-");
        const std::string_view part = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        if (first) {
            if (!AllLetters(part) || part.size() < 2 || part.size() > 3) {
                return std::nullopt;
            }
            for (const char c : part) {
                locale.language += Lower(c);
            }
            first = false;
        } else if (part.size() == 4 && AllLetters(part) && locale.script.empty() &&
                   locale.region.empty()) {
            // A script counts only before the region, as in "zh-Hant-TW". It is stored as one
            // capital and three small letters, whatever the input's case, because LanguageCode
            // searches for that spelling.
            locale.script += Upper(part[0]);
            for (const char c : part.substr(1)) {
                locale.script += Lower(c);
            }
        } else if (((part.size() == 2 && AllLetters(part)) ||
                    (part.size() == 3 && AllDigits(part))) &&
                   locale.region.empty()) {
            // Takes two letters or three digits, so "es-419" keeps 419. Only the first such part
            // is used.
            for (const char c : part) {
                locale.region += Upper(c);
            }
        }
        // anything else is a variant; ignored
    }
    // A script in the name wins: "zh-Hans-HK" stays Hans, while "zh_TW" gets Hant and a bare "zh"
    // gets none.
    if (locale.language == "zh" && locale.script.empty()) {
        locale.script = ImpliedChineseScript(locale.region);
    }
    return locale;
}

SystemLocale SystemLocale::FromCandidates(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (auto locale = Parse(name)) {
            return *locale;
        }
    }
    return SystemLocale{.language = "en"};
}

std::vector<std::string> SystemLocale::SystemCandidates() {
    std::vector<std::string> names;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, and the whole list is released
        // by a single SDL_free.
        for (const SDL_Locale* l = list; l->language != nullptr; ++l) {
            std::string name = l->language;
            if (l->country != nullptr) {
                name += '_';
                name += l->country;
            }
            names.push_back(std::move(name));
        }
        SDL_free(list);
    }
    // Listed in the order of precedence POSIX gives them; an empty variable counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(var); value != nullptr && *value != '\0') {
            names.emplace_back(value);
        }
    }
    return names;
}

SystemLocale SystemLocale::FromSystem() {
    return FromCandidates(SystemCandidates());
}

std::string SystemLocale::Text() const {
    std::string text = language;
    // The first underscore is written even without a region, so language zh with only a script
    // gives "zh__#Hant", and the script stays in its own place.
    if (!region.empty() || !script.empty()) {
        text += '_';
        text += region;
    }
    if (!script.empty()) {
        text += "_#";
        text += script;
    }
    return text;
}

std::string SystemLocale::LanguageCode() const {
    const std::string text = Text();
    // For "zh_TW_#Hant" the part before the first underscore is "zh", and the search for the
    // script then gives "zh-Hant". Other languages return without their script.
    const std::string code = text.substr(0, text.find('_'));
    if (code != "zh") {
        return code;
    }
    if (text.find("Hans") != std::string::npos) {
        return "zh-Hans";
    }
    if (text.find("Hant") != std::string::npos) {
        return "zh-Hant";
    }
    return "zh";
}

std::string SystemLocale::CountryCode() const {
    // A numeric region such as 419 has no two-letter form, so the country is reported as unknown.
    if (region.size() != 2 || !AllLetters(region)) {
        return {};
    }
    return {Lower(region[0]), Lower(region[1])};
}

}  // namespace engine
