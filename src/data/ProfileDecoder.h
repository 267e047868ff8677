#pragma once
// Reads a profile out of an object graph, tolerantly: members are found by
// name whatever their order, lists are cut at their "_size", enumerations may
// come as records or as plain numbers, and members that an older profile does
// not have take new-player values. Values that would index a table (selection,
// levels, stage states) are range-checked and fall back to new-player values;
// the key of every stage record is its position. Each such repair is reported.
//
// Refused (ProfileFormatError): a root that is not "UserData", and values of the
// wrong kind (a string where a number belongs, a list whose "_size" exceeds
// its array).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/NrbfGraph.h"
#include "data/UserData.h"

class ProfileDecoder {
public:
    struct Result {
        UserData data;
        /// One line per repair, for the log.
        std::vector<std::string> repairs;
    };

    /// At most this many repair lines are kept; the last one says how many more there were.
    static constexpr size_t maxRepairLines = 40;

    static Result FromGraph(const NrbfGraph& graph);
    /// NrbfReader::Read, then FromGraph.
    static Result Decode(std::span<const std::uint8_t> bytes);
};
