#pragma once
// The identifiers the advertising service issued to the game: its application
// id and the four units (rewarded video and interstitial, each from the
// ad-manager source and from the plain source). One set per platform
// ("android", "ios"); every other platform ("desktop") has a set of its own, so
// its loads never count against a phone's units.

#include <string>

struct AdmobIds {
    std::string appId;
    std::string placementId;                // rewarded video, plain source
    std::string amPlacementId;              // rewarded video, ad-manager source
    std::string interstitialPlacementId;    // interstitial, plain source
    std::string amInterstitialPlacementId;  // interstitial, ad-manager source

    static AdmobIds ForPlatform(const std::string& platform);
};
