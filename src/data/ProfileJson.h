#pragma once
// The profile as JSON, for the profile tool and the tests: the field names of
// UserData and StageInfo, enumerations as their numbers, stageUnlockInfo as an
// array of 5 themes of 3 difficulties (README.md, "Profile JSON").
//
// Reading is strict, since the text comes from a person: every field must be
// there with its type and range, and an unknown field is refused.

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/UserData.h"

class ProfileJson {
public:
    /// A field that is missing, unknown, of the wrong type or out of range; the
    /// message names it ("stageUnlockInfo[2][1].stageUnlock[7]: 3 is not 0, 1 or 2").
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static nlohmann::ordered_json ToJson(const UserData& data);
    /// Throws ProfileJson::Error.
    static UserData FromJson(const nlohmann::json& json);
};
