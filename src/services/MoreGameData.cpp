/*
 * Turns the text of a more-games list into a MoreGameData, or into one line of error text. Parse
 * works from the outside in: JSON syntax, the page's own strings, RATE, then the PACKAGE array
 * game by game, with ReadString making the same tests on each string. It stops at the first
 * failure and fills a local list, so the caller's object changes only when the whole text has
 * passed.
 */
#include "services/MoreGameData.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// where begins the error line and ends in a space, so a missing key reads "PACKAGE[2] has no
// IMG_URL". out may already hold an overlong value when false is returned; Parse then drops the
// list it belongs to.
bool ReadString(const Json& object, const char* key, std::string& out, const std::string& where,
                std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) {
        error = where + "has no " + key;
        return false;
    }
    if (!it->is_string()) {
        error = where + key + " is not a text";
        return false;
    }
    out = it->get<std::string>();
    if (out.size() > MoreGameData::kMaxValueLength) {
        error = where + key + " is longer than 2048 characters";
        return false;
    }
    return true;
}

}  // namespace

bool MoreGameData::ParseRate(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and stops at the first character outside the number: for "5.5" it
    // stores 5 and stops at the point, so ptr == end fails. out can thus change although the
    // result is false. A minus sign is accepted.
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool MoreGameData::Parse(const std::string& text, MoreGameData& out, std::string& error) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the list is not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "the list is not a JSON object";
        return false;
    }
    MoreGameData list;
    // Each row ties a JSON key to the member it fills. Every row is required, so a new one makes
    // lists without that key fail.
    const struct {
        const char* key;
        std::string MoreGameData::*field;
    } keys[] = {{"DENY_APPID", &MoreGameData::DENY_APPID},
                {"RATE", &MoreGameData::RATE},
                {"BG_IMG_URL_COL", &MoreGameData::BG_IMG_URL_COL},
                {"GOTIT_IMG_URL", &MoreGameData::GOTIT_IMG_URL},
                {"ICONBACK_IMG_URL", &MoreGameData::ICONBACK_IMG_URL},
                {"MORE_IMG_URL", &MoreGameData::MORE_IMG_URL},
                {"START_IMG_URL", &MoreGameData::START_IMG_URL},
                {"X_IMG_URL", &MoreGameData::X_IMG_URL}};
    for (const auto& k : keys) {
        if (!ReadString(doc, k.key, list.*k.field, "the list ", error)) {
            return false;
        }
    }
    // The number is only checked here; RATE stays text and its user parses it again.
    int rate = 0;
    if (!ParseRate(list.RATE, rate)) {
        error = "the list's RATE '" + list.RATE + "' is not a whole number";
        return false;
    }
    const auto games = doc.find("PACKAGE");
    if (games == doc.end() || !games->is_array()) {
        error =
            games == doc.end() ? "the list has no PACKAGE" : "the list's PACKAGE is not an array";
        return false;
    }
    if (games->size() > kMaxGames) {
        error = "the list has " + std::to_string(games->size()) + " games, more than 32";
        return false;
    }
    const struct {
        const char* key;
        std::string packageData::*field;
    } gameKeys[] = {{"AOS_ALLOW_CONTRY_CODE", &packageData::AOS_ALLOW_CONTRY_CODE},
                    {"AOS_DENY_CONTRY_CODE", &packageData::AOS_DENY_CONTRY_CODE},
                    {"IOS_ALLOW_CONTRY_CODE", &packageData::IOS_ALLOW_CONTRY_CODE},
                    {"IOS_DENY_CONTRY_CODE", &packageData::IOS_DENY_CONTRY_CODE},
                    {"AOS_PACKAGE", &packageData::AOS_PACKAGE},
                    {"iOS_APPID", &packageData::iOS_APPID},
                    {"IMG_URL", &packageData::IMG_URL}};
    for (std::size_t i = 0; i < games->size(); ++i) {
        const Json& game = (*games)[i];
        const std::string where = "PACKAGE[" + std::to_string(i) + "] ";
        if (!game.is_object()) {
            error = where + "is not an object";
            return false;
        }
        packageData entry;
        for (const auto& k : gameKeys) {
            if (!ReadString(game, k.key, entry.*k.field, where, error)) {
                return false;
            }
        }
        list.PACKAGE.push_back(std::move(entry));
    }
    out = std::move(list);
    return true;
}
