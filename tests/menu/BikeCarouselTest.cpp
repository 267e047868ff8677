// The garage's rules without a scene: the endless row, the drag threshold, the
// button a bike shows and where the hint marker points.

#include "menu/BikeCarousel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Button = BikeCarousel::BikeButton;

// Bike k stands at 4 × k, so the seven bikes run from 0 to 24. The first and the last are
// neighbours by index but 24 units apart, and a page that wraps has to close that gap by moving a
// bike.
BikeCarousel::ModelX FirstPlaces() {
    BikeCarousel::ModelX x{};
    for (int k = 0; k < BikeCarousel::bikeCount; ++k) {
        x[static_cast<size_t>(k)] = 4.0f * static_cast<float>(k);
    }
    return x;
}

TEST(BikeCarouselTest, PagingWrapsRoundAndPutsTheIncomingBikeBesideTheOneInFront) {
    {
        // Bike 6 stands at 24 and bike 0 at 0, so the wrap must carry bike 0 to 28.
        BikeCarousel::ModelX x = FirstPlaces();
        EXPECT_EQ(BikeCarousel::PageRight(6, x), 0);
        EXPECT_FLOAT_EQ(x[0], x[6] + 4.0f) << "Reitwagen comes in right of HoverStar9";
    }
    {
        // The mirror case: bike 6 has to leave 24 for -4.
        BikeCarousel::ModelX x = FirstPlaces();
        EXPECT_EQ(BikeCarousel::PageLeft(0, x), 6);
        EXPECT_FLOAT_EQ(x[6], x[0] - 4.0f) << "HoverStar9 comes in left of Reitwagen";
    }
    {
        // a neighbour already on the right side stays where it is
        BikeCarousel::ModelX x = FirstPlaces();
        EXPECT_EQ(BikeCarousel::PageRight(2, x), 3);
        EXPECT_EQ(x, FirstPlaces());
        EXPECT_EQ(BikeCarousel::PageLeft(2, x), 1);
        EXPECT_EQ(x, FirstPlaces());
    }
}

// Ten pages are more than the seven bikes, so either direction crosses the wrap and comes round
// past the bike it began with.
TEST(BikeCarouselTest, TenPagesEitherWayShowTheBikesInCyclicOrderOneSpacingApart) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        BikeCarousel::ModelX x = FirstPlaces();
        int bike = 3;
        float rowAt = -4.0f * 3;  // the row moves by one spacing per page
        for (int page = 1; page <= 10; ++page) {
            const int before = bike;
            bike = right ? BikeCarousel::PageRight(bike, x) : BikeCarousel::PageLeft(bike, x);
            rowAt += right ? -4.0f : 4.0f;
            // The remainder of a negative number is negative in C++, so 7 is added before the
            // second remainder: four pages left give 3 - 4 = -1, then 6.
            EXPECT_EQ(bike, ((3 + (right ? page : -page)) % 7 + 7) % 7);
            EXPECT_FLOAT_EQ(x[static_cast<size_t>(bike)] - x[static_cast<size_t>(before)],
                            right ? 4.0f : -4.0f);
            // Place and row offset must cancel out. After four pages to the right bike 0 has been
            // carried to 28 and the row stands at -12 - 16 = -28.
            EXPECT_FLOAT_EQ(x[static_cast<size_t>(bike)] + rowAt, 0.0f)
                << "the bike in front stands at the camera after page " << page;
        }
    }
}

TEST(BikeCarouselTest, OnlyADragOfMoreThan150CanvasUnitsTurnsThePage) {
    struct Case {
        glm::vec2 end;
        bool turns;
    };
    const glm::vec2 start{375, 700};
    // 225 is exactly 150 from the start and does not turn the page. Both axes count: (90, 120) is
    // 150 long, (91, 120) about 150.6.
    for (const Case c :
         {Case{{225, 700}, false}, Case{{224.99f, 700}, true}, Case{{525, 700}, false},
          Case{{526, 700}, true}, Case{{375 + 90, 700 + 120}, false},  // 150 along a slant
          Case{{375 + 91, 700 + 120}, true}, Case{start, false}}) {
        EXPECT_EQ(BikeCarousel::TurnsPage(start, c.end), c.turns) << c.end.x << "," << c.end.y;
    }
}

TEST(BikeCarouselTest, AnOwnedBikePlaysAndTheOthersWaitForTheirStars) {
    struct Case {
        bool owned;
        std::int32_t star;
        std::int32_t need;
        Button shown;
    };
    // Ownership is decided before the stars, so an owned bike plays even with 0 of 600. For the
    // others reaching the number is enough: 20 of 20 can buy, while the hint needs one star more.
    for (const Case c : {Case{true, 0, 0, Button::Play}, Case{true, 0, 600, Button::Play},
                         Case{false, 19, 20, Button::Lock}, Case{false, 20, 20, Button::Buy},
                         Case{false, 900, 20, Button::Buy}, Case{false, 0, 0, Button::Buy}}) {
        EXPECT_EQ(BikeCarousel::ButtonFor(c.owned, c.star, c.need), c.shown)
            << c.owned << " " << c.star << "/" << c.need;
    }
}

TEST(BikeCarouselTest, TheHintPointsAtTheFirstBikeTheStarsPassStrictly) {
    const BikeCarousel::ByBike<std::int32_t> need = {0, 20, 60, 150, 250, 400, 600};
    BikeCarousel::ByBike<bool> firstOnly{};
    firstOnly[0] = true;
    BikeCarousel::ByBike<bool> upToThird = firstOnly;
    upToThird[1] = upToThird[2] = true;
    struct Case {
        int current;
        std::int32_t star;
        const BikeCarousel::ByBike<bool>* owned;
        int hint;
    };
    // Owned bikes are passed over: with the first three owned, 600 stars give bike 3, which needs
    // 150. With bike 3 in front and 151 stars there is no hint, since bike 4 needs 250.
    for (const Case c :
         {Case{0, 20, &firstOnly, -1},  // exactly Magnum's threshold: no hint
          Case{0, 21, &firstOnly, 1},   // one more: toward Magnum
          Case{1, 21, &firstOnly, -1},  // Magnum is in front: not itself
          Case{1, 61, &firstOnly, 2},   // then the next one that qualifies
          Case{5, 61, &firstOnly, 1},   // the lowest index wins, to the left
          Case{0, 600, &upToThird, 3}, Case{3, 151, &upToThird, -1}, Case{0, 0, &firstOnly, -1}}) {
        EXPECT_EQ(BikeCarousel::HintBike(c.current, c.star, *c.owned, need), c.hint)
            << "bike " << c.current << " with " << c.star << " stars";
    }
}

TEST(BikeCarouselTest, EachBikeAfterTheFirstHasItsAchievementAndName) {
    // Bike 0 and the index past the end have no achievement and give null. Name keys count from 1,
    // so bike 6 has Bike_Name7.
    EXPECT_EQ(BikeCarousel::AchievementFor(0), nullptr);
    EXPECT_STREQ(BikeCarousel::AchievementFor(1), "Achievement_GetUnlicensedRider");
    EXPECT_STREQ(BikeCarousel::AchievementFor(6), "Achievement_GetMasterRider");
    EXPECT_EQ(BikeCarousel::AchievementFor(7), nullptr);
    EXPECT_EQ(BikeCarousel::BikeNameKey(0), "Bike_Name1");
    EXPECT_EQ(BikeCarousel::BikeNameKey(6), "Bike_Name7");
}

}  // namespace
