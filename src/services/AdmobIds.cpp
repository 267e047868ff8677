/*
 * Picks one set of advert identifiers by an exact, case-sensitive platform name, so "Android"
 * would get the last set, as any unknown name does.
 */
#include "services/AdmobIds.h"

AdmobIds AdmobIds::ForPlatform(const std::string& platform) {
    if (platform == "android") {
        // The values follow the struct's field order; all are strings, so swapping two would still
        // compile.
        return {"vm-app-5081620397~4410287315", "vm-unit-5081620397/7736015821",
                "/21804417/vondrel_moto_aos/rewarded", "vm-unit-5081620397/2290473318",
                "/21804417/vondrel_moto_aos/interstitial"};
    }
    if (platform == "ios") {
        return {"vm-app-5081620397~9152733064", "vm-unit-5081620397/3868104752",
                "/21804417/vondrel_moto_ios/rewarded", "vm-unit-5081620397/6021957439",
                "/21804417/vondrel_moto_ios/interstitial"};
    }
    return {"vm-app-5081620397~0000000001", "vm-unit-5081620397/0000000011",
            "/21804417/vondrel_moto_desktop/rewarded", "vm-unit-5081620397/0000000012",
            "/21804417/vondrel_moto_desktop/interstitial"};
}
