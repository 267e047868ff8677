#pragma once
// The system's locale in the parts the game asks for: language, script and
// region. Reads SDL's preferred locales first, then LC_ALL, LC_MESSAGES and
// LANG; the first entry that names a language wins ("C" and "POSIX" name none).
// With nothing usable the locale is plain English with no region.
//
// Desktop locale names rarely carry a script ("zh_TW.UTF-8"), so Chinese takes
// the script its region implies, as phone systems report it: TW, HK and MO give
// Hant; CN, SG and MY give Hans; a bare "zh" stays without one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SystemLocale {
public:
    /// Lower case, 2 or 3 letters ("en", "zh").
    std::string language;
    /// Title case, 4 letters ("Hant"), or empty.
    std::string script;
    /// Upper case, 2 letters or 3 digits ("US", "419"), or empty.
    std::string region;

    /// One locale name: "en_US.UTF-8", "zh-Hant-TW", "sr_RS@latin", "pt_BR".
    /// Nothing for "C", "POSIX", "" or a text with no language in front.
    static std::optional<SystemLocale> Parse(std::string_view text);
    /// The first usable name of the list, or English with no region.
    static SystemLocale FromCandidates(const std::vector<std::string>& names);
    /// The locale of this system (see the top of this file).
    static SystemLocale FromSystem();
    /// The names FromSystem looks at, in order.
    static std::vector<std::string> SystemCandidates();

    /// The locale in the form phones print it: "en_US", "zh_TW_#Hant", "zh__#Hans", "ko".
    std::string Text() const;
    /// The device-language code the game matches: the part of Text() before the first
    /// "_"; for Chinese "zh-Hans" when the text names Hans, "zh-Hant" when it names Hant,
    /// otherwise "zh".
    std::string LanguageCode() const;
    /// The region as an ISO 3166-1 alpha-2 code in lower case ("us"); empty when the
    /// region is unknown or not a two-letter code.
    std::string CountryCode() const;
};

}  // namespace engine
