#pragma once
// The ids the games service issued for the six achievements, one per bike
// beyond the first.

struct GPGSIds {
    static constexpr const char* achievement_unlicensed_rider = "vm_ach_unlicensed_rider";
    static constexpr const char* achievement_starter_rider = "vm_ach_starter_rider";
    static constexpr const char* achievement_amateur_rider = "vm_ach_amateur_rider";
    static constexpr const char* achievement_pro_rider = "vm_ach_pro_rider";
    static constexpr const char* achievement_veteran_rider = "vm_ach_veteran_rider";
    static constexpr const char* achievement_master_rider = "vm_ach_master_rider";
};
