/*
 * Pure rules for an endless row of bikes: paging, drag length, button choice, hint and lookup
 * names. The functions keep no state; the caller passes in positions, stars and ownership and
 * applies the answer. Only the two paging functions write to an argument, the position of the
 * model coming into view.
 */
#include "menu/BikeCarousel.h"

#include <glm/geometric.hpp>

// From the last of seven bikes at x = 0, the first at −24 stands to the left, so it is moved to 4.
// A neighbour already on the right keeps its place.
int BikeCarousel::PageRight(int current, ModelX& models) {
    const int next = current >= bikeCount - 1 ? 0 : current + 1;
    if (models[next] < models[current]) {
        models[next] = models[current] + BETWEEN_BIKE_DISTANCE;
    }
    return next;
}

int BikeCarousel::PageLeft(int current, ModelX& models) {
    const int previous = current <= 0 ? bikeCount - 1 : current - 1;
    if (models[previous] > models[current]) {
        models[previous] = models[current] - BETWEEN_BIKE_DISTANCE;
    }
    return previous;
}

bool BikeCarousel::TurnsPage(glm::vec2 start, glm::vec2 end) {
    // pixels to canvas units and back leave a few millionths: a drag of 150 stays 150
    constexpr float conversionNoise = 1e-3f;
    return glm::distance(start, end) > TURN_OVER_DISTANCE + conversionNoise;
}

BikeCarousel::BikeButton BikeCarousel::ButtonFor(bool owned, std::int32_t star, std::int32_t need) {
    if (owned) {
        return BikeButton::Play;
    }
    // Stars equal to the threshold are enough: with a need of 50, 49 stars give Lock and 50 give
    // Buy.
    return star < need ? BikeButton::Lock : BikeButton::Buy;
}

int BikeCarousel::HintBike(int current, std::int32_t star, const ByBike<bool>& owned,
                           const ByBike<std::int32_t>& need) {
    for (int k = 0; k < bikeCount; ++k) {
        // strictly more: a bike whose threshold equals the stars can be bought but gets no hint
        if (star > need[k] && !owned[k] && k != current) {
            return k;
        }
    }
    return -1;
}

const char* BikeCarousel::AchievementFor(int bike) {
    static constexpr std::array<const char*, bikeCount> achievements = {
        nullptr,
        "Achievement_GetUnlicensedRider",
        "Achievement_GetStarterRider",
        "Achievement_GetAmateurRider",
        "Achievement_GetProRider",
        "Achievement_GetVeteranRider",
        "Achievement_GetMasterRider"};
    // The range check comes before the cast, so a negative index gives nullptr and never reaches
    // the array.
    return bike >= 0 && bike < bikeCount ? achievements[static_cast<size_t>(bike)] : nullptr;
}

std::string BikeCarousel::BikeNameKey(int bike) {
    return "Bike_Name" + std::to_string(bike + 1);
}
