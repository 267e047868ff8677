#pragma once
// One level of one upgradable bike property: its value and the gold it costs
// to reach this level from the one below.

#include <cstdint>

class BikeStat {
public:
    BikeStat() = default;
    BikeStat(float stat, std::int32_t cost) : status(stat), levelUpCost(cost) {}

    /// The property's value at this level (units/s, units/s², gold per coin).
    float status = 0.0f;
    /// Gold needed to reach this level from the level below; 0 at level 0.
    std::int32_t levelUpCost = 0;

    bool operator==(const BikeStat&) const = default;
};
