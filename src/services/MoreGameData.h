#pragma once
// The more-games list as the content server sends it (JSON; every value a
// string except PACKAGE, an array of games), and the checks it gets before the
// page uses it. A list that is not an object, lacks a key, has a value of the
// wrong type, a RATE that is not a whole number, or is larger than the limits
// below is refused as a whole with a line saying why.

#include <string>
#include <vector>

class packageData {
public:
    std::string AOS_ALLOW_CONTRY_CODE;
    std::string AOS_DENY_CONTRY_CODE;
    std::string IOS_ALLOW_CONTRY_CODE;
    std::string IOS_DENY_CONTRY_CODE;
    std::string AOS_PACKAGE;
    std::string iOS_APPID;
    /// The icon's address without ".png".
    std::string IMG_URL;
    /// Computed after loading: the game must not be offered on this device.
    bool isDeny = false;
};

class MoreGameData {
public:
    /// Games in a list at most; a longer list is refused.
    static constexpr std::size_t kMaxGames = 32;
    /// Characters in one value at most.
    static constexpr std::size_t kMaxValueLength = 2048;

    std::string DENY_APPID;
    std::string RATE;
    std::string BG_IMG_URL_COL;
    std::string GOTIT_IMG_URL;
    std::string ICONBACK_IMG_URL;
    std::string MORE_IMG_URL;
    std::string START_IMG_URL;
    std::string X_IMG_URL;
    std::vector<packageData> PACKAGE;

    /// Parses and checks a list; false and why in error.
    static bool Parse(const std::string& text, MoreGameData& out, std::string& error);
    /// RATE as a whole number ("50" → 50); false for anything else ("5.5", "", " 5").
    static bool ParseRate(const std::string& text, int& out);
};
