/*
 * Converts a profile to JSON and back, with the checks on the way back. Reading goes top down:
 * OnlyFields refuses non-objects and unknown keys, Field finds a member, and Integer, Int32, Bool
 * and Array check its type and range before the value is used. A path such as
 * "stageUnlockInfo[2][1].stageUnlock[7]" is passed down, so the error thrown through Fail names
 * the exact spot. The first bad value ends the read, and no partly filled profile is returned. A
 * new profile field needs a line in ToJson, a name in the key list of FromJson and a read there.
 */
#include "data/ProfileJson.h"

#include <limits>
#include <set>

namespace {

using Json = nlohmann::json;

// Being [[noreturn]], it can end a failing branch: Field may dereference its iterator after the
// check without an else.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ProfileJson::Error(where + ": " + what);
}

// For a value that is not an object, find also gives end() and the message would be "is missing",
// so callers run OnlyFields first. The returned reference points into object and must not outlive
// it.
const Json& Field(const Json& object, const char* name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) {
        Fail(where.empty() ? name : where + "." + name, "is missing");
    }
    return *it;
}

// At the top level where is empty, so "gold" is reported without a leading dot; deeper down,
// "stageUnlockInfo[0][2]" and "theme" give "stageUnlockInfo[0][2].theme".
std::string Path(const std::string& where, const char* name) {
    return where.empty() ? name : where + "." + name;
}

// Catches extra keys only; a missing one is found later by Field. Together they make the set of
// keys exact.
void OnlyFields(const Json& object, const std::set<std::string>& known, const std::string& where) {
    if (!object.is_object()) {
        Fail(where.empty() ? "the profile" : where, "is not a JSON object");
    }
    for (const auto& [key, value] : object.items()) {
        if (known.count(key) == 0) {
            Fail(where.empty() ? key : where + "." + key, "is not a profile field");
        }
    }
}

// max must not be negative, because it is cast to unsigned for the first comparison. A number
// written as 5.0 is held as floating point and is refused, although its value is whole.
std::int64_t Integer(const Json& j, const std::string& where, std::int64_t min, std::int64_t max) {
    if (!j.is_number_integer()) {
        Fail(where, "is not a whole number");
    }
    // A value above the signed 64-bit range would wrap in get<std::int64_t>():
    // 18446744073709551615 would become -1 and pass as an Int32. It is therefore compared as
    // unsigned first and never converted.
    const bool tooLarge =
        j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    const auto v = tooLarge ? max : j.get<std::int64_t>();
    if (tooLarge || v < min || v > max) {
        Fail(where,
             j.dump() + " is not between " + std::to_string(min) + " and " + std::to_string(max));
    }
    return v;
}

std::int32_t Int32(const Json& j, const std::string& where) {
    return static_cast<std::int32_t>(Integer(j, where, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
}

bool Bool(const Json& j, const std::string& where) {
    if (!j.is_boolean()) {
        Fail(where, "is not true or false");
    }
    return j.get<bool>();
}

// The exact length matters beyond the message: callers index the result with [], which does no
// bounds check on a const array.
const Json& Array(const Json& j, const std::string& where, size_t length) {
    if (!j.is_array()) {
        Fail(where, "is not an array");
    }
    if (j.size() != length) {
        Fail(where,
             "has " + std::to_string(j.size()) + " entries instead of " + std::to_string(length));
    }
    return j;
}

// The expected length comes from the target itself. min and max apply to numeric elements; for
// bool they are ignored, and a JSON 0 or 1 is refused.
template <class T>
void ArrayInto(const Json& j, const std::string& where, UserData::ByBike<T>& out, std::int64_t min,
               std::int64_t max) {
    Array(j, where, out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        if constexpr (std::is_same_v<T, bool>) {
            out[i] = Bool(j[i], at);
        } else {
            out[i] = static_cast<T>(Integer(j[i], at, min, max));
        }
    }
}

// theme and difficulty are the record's indices in the table. The record must repeat them, so a
// row that was moved or copied to another place is refused instead of being read as the wrong
// level.
StageInfo StageFromJson(const Json& j, const std::string& where, int theme, int difficulty) {
    OnlyFields(j,
               {"theme", "difficulty", "stageNum", "stageUnlock", "stageStar", "isPlayAvailable"},
               where);
    const int stages = UserConfig::stageCountPerLevel;
    // The range is checked before the position: in row 2, a theme of 7 fails as not between 0 and
    // 4, while a 3 fails with "must be 2, its position".
    if (Integer(Field(j, "theme", where), Path(where, "theme"), 0, UserConfig::themeCount - 1) !=
        theme) {
        Fail(Path(where, "theme"), "must be " + std::to_string(theme) + ", its position");
    }
    if (Integer(Field(j, "difficulty", where), Path(where, "difficulty"), 0,
                UserConfig::difficultyCount - 1) != difficulty) {
        Fail(Path(where, "difficulty"), "must be " + std::to_string(difficulty) + ", its position");
    }
    // Equal bounds leave 20 as the one accepted value, so the result can be dropped and stages
    // used from here on.
    Integer(Field(j, "stageNum", where), Path(where, "stageNum"), stages, stages);
    // The constructor sizes both vectors to 20 entries, which lets the loop below assign by index.
    StageInfo info(static_cast<UserConfig::GameTheme>(theme),
                   static_cast<UserConfig::GameDifficulty>(difficulty), stages);
    const Json& unlock = Array(Field(j, "stageUnlock", where), Path(where, "stageUnlock"),
                               static_cast<size_t>(stages));
    const Json& star =
        Array(Field(j, "stageStar", where), Path(where, "stageStar"), static_cast<size_t>(stages));
    for (size_t i = 0; i < static_cast<size_t>(stages); ++i) {
        const std::string index = std::string("[").append(std::to_string(i)).append("]");
        info.stageUnlock[i] =
            static_cast<Stage>(Integer(unlock[i], Path(where, "stageUnlock") + index, 0, 2));
        const std::string flagsAt = Path(where, "stageStar") + index;
        const Json& flags = Array(star[i], flagsAt, 3);
        for (size_t f = 0; f < 3; ++f) {
            info.stageStar[i][f] = Bool(flags[f], flagsAt + "[" + std::to_string(f) + "]");
        }
    }
    info.isPlayAvailable = Bool(Field(j, "isPlayAvailable", where), Path(where, "isPlayAvailable"));
    return info;
}

}  // namespace

// ordered_json keeps insertion order, so the output follows the order of these statements. Nothing
// is checked here: a stage table of another shape is written as it stands, and FromJson would
// refuse it.
nlohmann::ordered_json ProfileJson::ToJson(const UserData& d) {
    nlohmann::ordered_json j;
    j["gold"] = d.gold;
    j["cash"] = d.cash;
    j["star"] = d.star;
    j["selectedTheme"] = static_cast<int>(d.selectedTheme);
    j["selectedDifficultyIndex"] = static_cast<int>(d.selectedDifficultyIndex);
    j["currentBikeType"] = static_cast<int>(d.currentBikeType);
    j["selectedStageIndex"] = d.selectedStageIndex;
    j["isPackageBuy"] = d.isPackageBuy;
    j["bikeUnlock"] = d.bikeUnlock;
    j["bikeEngineLevel"] = d.bikeEngineLevel;
    j["bikeHandlingLevel"] = d.bikeHandlingLevel;
    j["bikeExtraGoldLevel"] = d.bikeExtraGoldLevel;
    j["bikeBoostLevel"] = d.bikeBoostLevel;
    nlohmann::ordered_json themes = nlohmann::ordered_json::array();
    for (const auto& difficulties : d.stageUnlockInfo) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (const StageInfo& info : difficulties) {
            nlohmann::ordered_json s;
            s["theme"] = static_cast<int>(info.theme);
            s["difficulty"] = static_cast<int>(info.difficulty);
            s["stageNum"] = info.stageNum;
            nlohmann::ordered_json states = nlohmann::ordered_json::array();
            for (Stage stage : info.stageUnlock) {
                states.push_back(static_cast<int>(stage));
            }
            s["stageUnlock"] = states;
            s["stageStar"] = info.stageStar;
            s["isPlayAvailable"] = info.isPlayAvailable;
            row.push_back(s);
        }
        themes.push_back(row);
    }
    j["stageUnlockInfo"] = themes;
    return j;
}

// Fills a local profile and returns it at the end, so a throw leaves the caller's own data
// untouched. The order of keys in the input does not matter.
UserData ProfileJson::FromJson(const Json& j) {
    OnlyFields(
        j,
        {"gold", "cash", "star", "selectedTheme", "selectedDifficultyIndex", "currentBikeType",
         "selectedStageIndex", "isPackageBuy", "bikeUnlock", "bikeEngineLevel", "bikeHandlingLevel",
         "bikeExtraGoldLevel", "bikeBoostLevel", "stageUnlockInfo"},
        "");
    UserData d;
    d.gold = Int32(Field(j, "gold", ""), "gold");
    d.cash = Int32(Field(j, "cash", ""), "cash");
    d.star = Int32(Field(j, "star", ""), "star");
    // The range check comes before the cast, so the enumeration can only receive one of its named
    // values; Count itself, 5, is refused.
    d.selectedTheme = static_cast<UserConfig::GameTheme>(
        Integer(Field(j, "selectedTheme", ""), "selectedTheme", 0, UserConfig::themeCount - 1));
    d.selectedDifficultyIndex = static_cast<UserConfig::GameDifficulty>(
        Integer(Field(j, "selectedDifficultyIndex", ""), "selectedDifficultyIndex", 0,
                UserConfig::difficultyCount - 1));
    d.currentBikeType = static_cast<UserConfig::BikeType>(
        Integer(Field(j, "currentBikeType", ""), "currentBikeType", 0, UserConfig::bikeCount - 1));
    // Zero-based, so 0 to 19 for 20 stages.
    d.selectedStageIndex =
        static_cast<std::int32_t>(Integer(Field(j, "selectedStageIndex", ""), "selectedStageIndex",
                                          0, UserConfig::stageCountPerLevel - 1));
    d.isPackageBuy = Bool(Field(j, "isPackageBuy", ""), "isPackageBuy");
    ArrayInto(Field(j, "bikeUnlock", ""), "bikeUnlock", d.bikeUnlock, 0, 1);
    ArrayInto(Field(j, "bikeEngineLevel", ""), "bikeEngineLevel", d.bikeEngineLevel, 0,
              UserConfig::maxLevel);
    ArrayInto(Field(j, "bikeHandlingLevel", ""), "bikeHandlingLevel", d.bikeHandlingLevel, 0,
              UserConfig::maxLevel);
    ArrayInto(Field(j, "bikeExtraGoldLevel", ""), "bikeExtraGoldLevel", d.bikeExtraGoldLevel, 0,
              UserConfig::maxLevel);
    ArrayInto(Field(j, "bikeBoostLevel", ""), "bikeBoostLevel", d.bikeBoostLevel, 0,
              UserConfig::maxLevel);
    const Json& themes = Array(Field(j, "stageUnlockInfo", ""), "stageUnlockInfo",
                               static_cast<size_t>(UserConfig::themeCount));
    // Each row's length is checked before it is indexed, and t and diff go along as the position
    // that the record must state.
    for (int t = 0; t < UserConfig::themeCount; ++t) {
        const std::string where = "stageUnlockInfo[" + std::to_string(t) + "]";
        const Json& row = Array(themes[static_cast<size_t>(t)], where,
                                static_cast<size_t>(UserConfig::difficultyCount));
        std::vector<StageInfo> difficulties;
        for (int diff = 0; diff < UserConfig::difficultyCount; ++diff) {
            difficulties.push_back(StageFromJson(
                row[static_cast<size_t>(diff)], where + "[" + std::to_string(diff) + "]", t, diff));
        }
        d.stageUnlockInfo.push_back(std::move(difficulties));
    }
    return d;
}
