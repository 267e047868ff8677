// libFuzzer target for the more-games list as the content server sends it. Any
// text is refused with a reason or accepted within the list's limits: at most
// 32 games, no value longer than 2048 characters, a RATE that reads as a whole
// number, and a refusal leaves the output untouched.

#include <cstdint>
#include <string>

#include "services/MoreGameData.h"

namespace {

bool Short(const std::string& value) {
    return value.size() <= MoreGameData::kMaxValueLength;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MoreGameData list;
    list.RATE = "untouched";
    std::string error;
    if (!MoreGameData::Parse(text, list, error)) {
        if (error.empty() || list.RATE != "untouched" || !list.PACKAGE.empty()) {
            __builtin_trap();  // a refusal says why and changes nothing
        }
        return 0;
    }
    int rate = 0;
    if (!error.empty() || !MoreGameData::ParseRate(list.RATE, rate) ||
        list.PACKAGE.size() > MoreGameData::kMaxGames) {
        __builtin_trap();
    }
    for (const std::string* value :
         {&list.DENY_APPID, &list.RATE, &list.BG_IMG_URL_COL, &list.GOTIT_IMG_URL,
          &list.ICONBACK_IMG_URL, &list.MORE_IMG_URL, &list.START_IMG_URL, &list.X_IMG_URL}) {
        if (!Short(*value)) {
            __builtin_trap();
        }
    }
    for (const packageData& game : list.PACKAGE) {
        for (const std::string* value :
             {&game.AOS_ALLOW_CONTRY_CODE, &game.AOS_DENY_CONTRY_CODE, &game.IOS_ALLOW_CONTRY_CODE,
              &game.IOS_DENY_CONTRY_CODE, &game.AOS_PACKAGE, &game.iOS_APPID, &game.IMG_URL}) {
            if (!Short(*value)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
