#pragma once
// The garage's rules, without a scene: which bike a page brings and where the
// model that comes into view must stand (the row is endless), whether a drag
// turns the page, which of play, buy and lock a bike shows, and which bike the
// hint marker points toward. BikeViewTouchController and MainMiddleUIController
// apply them to the models and the widgets.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "data/UserConfig.h"

struct BikeCarousel {
    static constexpr int bikeCount = UserConfig::bikeCount;
    /// Canvas units a drag must cover to turn the page (the 750 × 1334 reference
    /// canvas, so every window size pages alike).
    static constexpr float TURN_OVER_DISTANCE = 150.0f;
    /// Seconds of every page or snap-back movement.
    static constexpr float TWEEN_TIME = 0.3f;
    /// World units between neighbouring bikes; the row moves this much per page.
    static constexpr float BETWEEN_BIKE_DISTANCE = 4.0f;

    /// World x of each model, by BikeType.
    using ModelX = std::array<float, bikeCount>;
    template <class T>
    using ByBike = std::array<T, bikeCount>;

    /// The next bike (after the last, the first). The model coming into view is
    /// moved right of the one in front when it stands left of it.
    static int PageRight(int current, ModelX& models);
    /// The previous bike (before the first, the last), the mirror of PageRight.
    static int PageLeft(int current, ModelX& models);
    /// A drag turns the page when it covered more than TURN_OVER_DISTANCE; only
    /// the distance counts, not the speed or the time it took.
    static bool TurnsPage(glm::vec2 start, glm::vec2 end);

    enum class BikeButton { Play, Buy, Lock };
    /// Owned bikes play; the others can be bought once the stars reach the threshold.
    static BikeButton ButtonFor(bool owned, std::int32_t star, std::int32_t need);
    /// The first bike, in BikeType order and other than the current one, that is
    /// not owned and whose threshold the stars pass by more than nothing; −1 for none.
    static int HintBike(int current, std::int32_t star, const ByBike<bool>& owned,
                        const ByBike<std::int32_t>& need);
    /// The achievement an unlock reports, or nullptr (the first bike is owned from the start).
    static const char* AchievementFor(int bike);
    /// "Bike_Name1" for the first bike up to "Bike_Name7".
    static std::string BikeNameKey(int bike);
};
