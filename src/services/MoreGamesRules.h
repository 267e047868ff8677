#pragma once
// The more-games page's rules as plain functions: who may see a game, this
// app's own entry, the shuffle onto the buttons, the cache file of an icon,
// the narrow-screen scale and the store address of a game.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/MoreGameData.h"

class MoreGamesRules {
public:
    /// The ratio of a 750 × 1334 screen; narrower screens shrink the button anchors.
    static constexpr float kReferenceAspect = 0.5622189f;

    /// The "|"-separated parts of a list ("kr|jp" → kr, jp; "" → none).
    static std::vector<std::string> Split(const std::string& list);
    /// True when one part of the "|"-separated list equals value exactly.
    static bool ListHas(const std::string& list, std::string_view value);

    /// Whether a game may be offered: never this app itself; then the allow list
    /// of the platform ("android": the AOS_ lists, any other: the IOS_ lists)
    /// decides when it is not empty, else the deny list. An empty country is
    /// allowed only when both lists are empty. mine is set when the game is this app.
    static bool IsAllowed(const packageData& game, const std::string& country,
                          const std::string& platform, const std::string& ownId, bool& mine);

    /// Shuffles the candidates onto slots buttons: each slot in order takes a
    /// candidate drawn by pick(n) (uniform in [0, n)) and removes it; the rest are −1.
    static std::vector<int> Deal(std::vector<int> candidates, std::size_t slots,
                                 const std::function<int(int)>& pick);

    /// The cache file name of a picture address: its last path part, made safe
    /// (letters, digits, "-", "_" and "." kept, anything else "_", no leading
    /// dot, at most 96 characters) and ".png" appended; "" when nothing is left.
    static std::string CacheFileName(std::string_view url);

    /// The uniform scale of the button anchors on a screen of width × height:
    /// 1 − (0.5622189 − width / height) when the screen is narrower than the
    /// reference, else 1.
    static float NarrowScreenScale(int width, int height);

    /// The store page of a game: "market://details?id=" + package on android,
    /// iosUrl with "*" replaced by the app id elsewhere; "" when the package
    /// name or app id holds characters no store id has.
    static std::string StoreAddress(const packageData& game, const std::string& platform,
                                    const std::string& iosUrl);
};
