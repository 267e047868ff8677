/*
 * Turns the bike data resource into lookup tables in two steps. ParseBikeData reads the XML into
 * one map of strings per bike, and BuildTables converts those strings into numbers, indexed by
 * bike and then by level. InitializeUserConfig runs both, and must succeed before a getter is
 * called, since the getters throw on empty tables. The tables are static and shared by the whole
 * program, with no locking. Errors are std::runtime_error and name the resource, and for a bad
 * value also the bike and key.
 */
#include "data/UserConfig.h"

#include <charconv>
#include <pugixml.hpp>
#include <stdexcept>

#include "engine/core/Resources.h"

namespace {

// Joins the text of all descendants in document order, so an element holding "1", then a child
// holding "2", gives "12". An empty element gives "", which the number parsers later refuse.
std::string InnerText(const pugi::xml_node& node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
        return node.value();
    }
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        text += InnerText(child);
    }
    return text;
}

// The result is a view into the caller's characters, so that string must outlive it. It is needed
// because std::from_chars does not skip leading whitespace, and text left at the end would fail
// the full-length check.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Where(size_t bike, const std::string& key) {
    return std::string(UserConfig::bikeDataResource) + ": bike " + std::to_string(bike) +
           ", key '" + key + "'";
}

// Returns a reference into the map, which keeps the trimmed views in ParseInt and ParseFloat valid
// while they are parsed.
const std::string& Value(const std::map<std::string, std::string>& map, size_t bike,
                         const std::string& key) {
    const auto it = map.find(key);
    if (it == map.end()) {
        throw std::runtime_error(Where(bike, key) + " is missing");
    }
    return it->second;
}

std::int32_t ParseInt(const std::map<std::string, std::string>& map, size_t bike,
                      const std::string& key) {
    const std::string_view text = Trim(Value(map, bike, key));
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All three checks count: empty text, a failed or overflowing parse, and leftover characters.
    // "12a" parses as 12 but stops before the "a", so it is refused; a leading "+" is refused as
    // well.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(Where(bike, key) + ": '" + std::string(text) +
                                 "' is not a whole number");
    }
    return value;
}

// invariant format: "." is the decimal point, whatever the locale; a comma is refused
float ParseFloat(const std::map<std::string, std::string>& map, size_t bike,
                 const std::string& key) {
    const std::string_view text = Trim(Value(map, bike, key));
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(Where(bike, key) + ": '" + std::string(text) +
                                 "' is not a number with '.' as decimal point");
    }
    return value;
}

// Reads keys numbered by level: with "speed_" and "up_cost_b_", level 3 comes from "speed_3" and
// "up_cost_b_3". bikes must hold at least bikeCount maps, since they are indexed unchecked;
// BuildTables verifies that first.
std::vector<UserConfig::StatLevels> BuildTable(
    const std::vector<std::map<std::string, std::string>>& bikes, const std::string& valuePrefix,
    const std::string& costPrefix) {
    std::vector<UserConfig::StatLevels> table;
    for (size_t bike = 0; bike < static_cast<size_t>(UserConfig::bikeCount); ++bike) {
        UserConfig::StatLevels levels;
        // Level 0 has no cost key in the data; its cost is stored as 0.
        levels[0] = BikeStat(ParseFloat(bikes[bike], bike, valuePrefix + "0"), 0);
        for (int level = 1; level <= UserConfig::maxLevel; ++level) {
            const std::string digit = std::to_string(level);
            levels[level] = BikeStat(ParseFloat(bikes[bike], bike, valuePrefix + digit),
                                     ParseInt(bikes[bike], bike, costPrefix + digit));
        }
        table.push_back(levels);
    }
    return table;
}

// Both at() calls turn a bad index into std::out_of_range. A negative level becomes a huge size_t
// and is caught too, as is any lookup before the tables are built.
const BikeStat& Stat(const std::vector<UserConfig::StatLevels>& table,
                     UserConfig::BikeType bikeType, int level) {
    return table.at(static_cast<size_t>(bikeType)).at(static_cast<size_t>(level));
}

}  // namespace

std::vector<std::map<std::string, std::string>> UserConfig::ParseBikeData(std::string_view xml) {
    pugi::xml_document doc;
    // comments are not nodes here, so a note at the top of the file is harmless
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration);
    if (!parsed) {
        throw std::runtime_error(std::string(bikeDataResource) + ": XML error at byte " +
                                 std::to_string(parsed.offset) + ": " + parsed.description());
    }
    // the document holds the declaration, then the root; the root's name is free
    const pugi::xml_node root = doc.first_child().next_sibling();
    // Without a declaration the root would be the first child and have no sibling, so such a text
    // ends here.
    if (!root) {
        throw std::runtime_error(std::string(bikeDataResource) +
                                 ": expected an XML declaration followed by the root element");
    }
    std::vector<std::map<std::string, std::string>> bikes;
    // Whitespace between elements makes no nodes under these parse flags, so indentation does not
    // count as a bike.
    for (const pugi::xml_node& bike : root.children()) {
        std::map<std::string, std::string> values;
        for (const pugi::xml_node& entry : bike.children()) {
            // emplace keeps the first entry and reports the second, so a repeated key is an error
            // and not a silent override. The current bike is not in the list yet, so bikes.size()
            // is its zero-based index.
            if (!values.emplace(entry.name(), InnerText(entry)).second) {
                throw std::runtime_error(std::string(bikeDataResource) + ": bike " +
                                         std::to_string(bikes.size()) + " has the key '" +
                                         entry.name() + "' twice");
            }
        }
        bikes.push_back(std::move(values));
    }
    return bikes;
}

// The list is assigned only after the whole text has parsed; a missing or malformed resource
// leaves the former list in place.
void UserConfig::GetXmlBikeDataParsing() {
    const auto* asset = engine::Resources::Load<engine::TextAsset>(bikeDataResource);
    if (asset == nullptr) {
        throw std::runtime_error(std::string(bikeDataResource) + " does not exist");
    }
    bikeDataDicList = ParseBikeData(asset->text);
}

// Takes the first bikeCount maps in file order as the BikeType values 0 to 6; further bikes are
// ignored, and keys that are not asked for do no harm.
void UserConfig::BuildTables(const std::vector<std::map<std::string, std::string>>& bikes) {
    if (bikes.size() < static_cast<size_t>(bikeCount)) {
        throw std::runtime_error(std::string(bikeDataResource) + " holds " +
                                 std::to_string(bikes.size()) + " bikes; it needs " +
                                 std::to_string(bikeCount));
    }
    // everything is parsed before anything is replaced, so a failure leaves no half table
    std::vector<std::int32_t> stars;
    for (size_t bike = 0; bike < static_cast<size_t>(bikeCount); ++bike) {
        stars.push_back(ParseInt(bikes[bike], bike, "star"));
    }
    // Acceleration and top speed share the "b" costs because both follow the engine level; the
    // other three properties share the "n" costs. The prefixes must match the element names in the
    // resource exactly, or Value throws.
    auto acc = BuildTable(bikes, "acc_", "up_cost_b_");
    auto velocity = BuildTable(bikes, "speed_", "up_cost_b_");
    auto handling = BuildTable(bikes, "handing_", "up_cost_n_");
    auto extraGold = BuildTable(bikes, "gold_", "up_cost_n_");
    auto boost = BuildTable(bikes, "boost_", "up_cost_n_");
    bikeUnlockStar = std::move(stars);
    bikeAccConfig = std::move(acc);
    bikeVelocityConfig = std::move(velocity);
    bikeHandlingConfig = std::move(handling);
    bikeExtraGoldConfig = std::move(extraGold);
    bikeBoostConfig = std::move(boost);
}

// bikeDataDicList is replaced before the tables are built, so if BuildTables throws, the list is
// new while the tables keep their earlier contents.
void UserConfig::InitializeUserConfig() {
    GetXmlBikeDataParsing();
    BuildTables(bikeDataDicList);
}

// BuildTables assigns the boost table last and always with bikeCount rows, so its size stands for
// the whole set.
bool UserConfig::isInitialized() {
    return bikeBoostConfig.size() == static_cast<size_t>(bikeCount);
}

std::int32_t UserConfig::GetConfigBikeUnlockStar(BikeType bikeType) {
    return bikeUnlockStar.at(static_cast<size_t>(bikeType));
}

// level is the engine level here and in GetConfigBikeAcc. The two cost getters for that level
// return the same number, as both tables read the same cost keys.
float UserConfig::GetConfigBikeVelocity(BikeType bikeType, int level) {
    return Stat(bikeVelocityConfig, bikeType, level).status;
}
std::int32_t UserConfig::GetConfigBikeVelocityLevelUpCost(BikeType bikeType, int level) {
    return Stat(bikeVelocityConfig, bikeType, level).levelUpCost;
}
float UserConfig::GetConfigBikeAcc(BikeType bikeType, int level) {
    return Stat(bikeAccConfig, bikeType, level).status;
}
std::int32_t UserConfig::GetConfigBikeAccLevelUpCost(BikeType bikeType, int level) {
    return Stat(bikeAccConfig, bikeType, level).levelUpCost;
}
float UserConfig::GetConfigBikeHandling(BikeType bikeType, int level) {
    return Stat(bikeHandlingConfig, bikeType, level).status;
}
std::int32_t UserConfig::GetConfigBikeHandlingLevelUpCost(BikeType bikeType, int level) {
    return Stat(bikeHandlingConfig, bikeType, level).levelUpCost;
}
float UserConfig::GetConfigBikeBoost(BikeType bikeType, int level) {
    return Stat(bikeBoostConfig, bikeType, level).status;
}
std::int32_t UserConfig::GetConfigBikeBoostLevelUpCost(BikeType bikeType, int level) {
    return Stat(bikeBoostConfig, bikeType, level).levelUpCost;
}
float UserConfig::GetConfigBikeExtraGold(BikeType bikeType, int level) {
    return Stat(bikeExtraGoldConfig, bikeType, level).status;
}
std::int32_t UserConfig::GetConfigBikeExtraGoldLevelUpCost(BikeType bikeType, int level) {
    return Stat(bikeExtraGoldConfig, bikeType, level).levelUpCost;
}
