/*
 * Decides which games the more-games page offers, where they go and which file names and addresses
 * belong to them. The functions work on their arguments alone and keep no state. IsAllowed reads
 * the country lists through ListHas and Split; Deal places the games that remain; CacheFileName
 * and StoreAddress answer with an empty string when no usable name or address can be made.
 */
#include "services/MoreGamesRules.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsPackageName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '.' || c == '_';
    });
}

bool IsDigits(std::string_view id) {
    return !id.empty() && id.size() <= 20 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

}  // namespace

std::vector<std::string> MoreGamesRules::Split(const std::string& list) {
    std::vector<std::string> parts;
    if (list.empty()) {
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = list.find('|', start);
        // For the last part bar is npos, and substr cuts the huge count down to the rest of the
        // text. Empty parts are kept: "kr||jp" gives kr, an empty part and jp.
        parts.push_back(list.substr(start, bar - start));
        if (bar == std::string::npos) {
            return parts;
        }
        start = bar + 1;
    }
}

bool MoreGamesRules::ListHas(const std::string& list, std::string_view value) {
    for (const std::string& part : Split(list)) {
        if (part == value) {
            return true;
        }
    }
    return false;
}

bool MoreGamesRules::IsAllowed(const packageData& game, const std::string& country,
                               const std::string& platform, const std::string& ownId, bool& mine) {
    mine = game.AOS_PACKAGE == ownId;
    if (mine) {
        return false;
    }
    const bool android = platform == "android";
    const std::string& allow = android ? game.AOS_ALLOW_CONTRY_CODE : game.IOS_ALLOW_CONTRY_CODE;
    const std::string& deny = android ? game.AOS_DENY_CONTRY_CODE : game.IOS_DENY_CONTRY_CODE;
    if (country.empty()) {
        return allow.empty() && deny.empty();
    }
    // A filled allow list settles the matter alone: a country on both lists is offered.
    if (!allow.empty()) {
        return ListHas(allow, country);
    }
    if (!deny.empty()) {
        return !ListHas(deny, country);
    }
    return true;
}

std::vector<int> MoreGamesRules::Deal(std::vector<int> candidates, std::size_t slots,
                                      const std::function<int(int)>& pick) {
    std::vector<int> dealt(slots, -1);
    for (std::size_t slot = 0; slot < slots && !candidates.empty(); ++slot) {
        const int n = static_cast<int>(candidates.size());
        // Keeps the index and the erase inside the vector whatever pick returns. With candidates
        // 0, 2, 5, two slots and picks 1 then 0, slot 0 gets 2 and slot 1 gets 0.
        const int i = std::clamp(pick(n), 0, n - 1);
        dealt[slot] = candidates[static_cast<std::size_t>(i)];
        candidates.erase(candidates.begin() + i);
    }
    return dealt;
}

// The text "icons/.bike 1" becomes "bike_1.png". A last part made of dots alone is erased whole,
// since find_first_not_of then gives npos. The cut to 96 comes before the ending is added, so a
// name has at most 100 characters.
std::string MoreGamesRules::CacheFileName(std::string_view url) {
    const std::size_t slash = url.rfind('/');
    std::string_view last = slash == std::string_view::npos ? url : url.substr(slash + 1);
    std::string name;
    for (const char c : last) {
        const auto u = static_cast<unsigned char>(c);
        name.push_back(std::isalnum(u) || c == '-' || c == '_' || c == '.' ? c : '_');
    }
    // no hidden files, and nothing that reads as "." or ".."
    name.erase(0, name.find_first_not_of('.'));
    if (name.size() > 96) {
        name.resize(96);
    }
    if (name.empty()) {
        return {};
    }
    return name + ".png";
}

float MoreGamesRules::NarrowScreenScale(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 1.0f;
    }
    // Both sides become float first, as integer division would give 0 on an upright screen. For
    // 1080 × 2340 the ratio is 0.4615 and the scale about 0.899.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return aspect < kReferenceAspect ? 1.0f - (kReferenceAspect - aspect) : 1.0f;
}

std::string MoreGamesRules::StoreAddress(const packageData& game, const std::string& platform,
                                         const std::string& iosUrl) {
    if (platform == "android") {
        return IsPackageName(game.AOS_PACKAGE) ? "market://details?id=" + game.AOS_PACKAGE
                                               : std::string();
    }
    const std::size_t star = iosUrl.find('*');
    if (!IsDigits(game.iOS_APPID) || star == std::string::npos) {
        return {};
    }
    std::string address = iosUrl;
    address.replace(star, 1, game.iOS_APPID);
    return address;
}
