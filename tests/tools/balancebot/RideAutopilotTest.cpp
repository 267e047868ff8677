// The balance bot on real track: it rides segments laid end to end (a truck, a
// swinging weight, a charging bison, manholes) through the HUD's drag callback
// without a crash and takes the one star left active; and what it sees lags
// what happens by its reaction time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "support/TrackFixture.h"
#include "tools/balancebot/RideAutopilot.h"

namespace {

class RideAutopilotTest : public ride_test::TrackFixture {
protected:
    /// Lays segments end to end from z as the stage builder does, keeping only the star of
    /// segment starIndex; returns the z where the last one ends.
    static float LaySegments(const std::vector<std::string>& paths, float z, size_t starIndex) {
        for (size_t i = 0; i < paths.size(); ++i) {
            engine::GameObject* seg = Place(paths[i], {0.0f, 0.0f, z});
            if (seg == nullptr) {
                return z;
            }
            for (engine::Transform* child : seg->transform()->children()) {
                engine::GameObject* go = child->gameObject();
                if (go->name() == "Star") {
                    go->SetActive(i == starIndex);
                } else if (go->name() == "BoostCharger") {
                    go->SetActive(false);
                } else if (go->name() == "EndPoint") {
                    z += go->transform()->localPosition.z;
                }
            }
        }
        return z;
    }
};

TEST_F(RideAutopilotTest, RidesMovingHazardsCleanlyAndTakesTheStar) {
    const std::vector<std::string> segments{
        "Prefab/Segment/WheatField/Harvester", "Prefab/Segment/Lava/SwingingStone",
        "Prefab/Segment/Jungle/BisonCharge", "Prefab/Segment/Snow/ManholeField"};
    Ground(-20.0f, 700.0f);
    const float end = LaySegments(segments, 40.0f, 3);
    ASSERT_GT(end, 400.0f);
    auto* bot = hud->gameObject()->AddComponent<RideAutopilot>();
    StartRide();
    const float ridden = RiderZWhen([&] { return RiderZ() > end; }, 2000);
    ASSERT_FALSE(std::isnan(ridden));
    EXPECT_FALSE(rider->IsCrashed());
    EXPECT_TRUE(rider->isEarnedStar);
    EXPECT_GT(rider->CurrentGameGold(), 20);
    EXPECT_GT(bot->planCount, 100);
}

TEST_F(RideAutopilotTest, SeesWhatHappensOnlyAReactionTimeLater) {
    engine::GameObject* crate = Place("Prefab/Track/Crate", {-3.0f, 0.0f, 60.0f});
    auto* body = crate->GetComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* bot = hud->gameObject()->AddComponent<RideAutopilot>();
    bot->reactionTime = 0.25f;
    StartRide();
    Run(30);
    auto crateX = [&] {
        for (const auto& t : bot->SeenNow()) {
            if (t.kind == AutopilotPlanner::Kind::Obstacle) {
                return 0.5f * (t.min.x + t.max.x);
            }
        }
        return 99.0f;
    };
    EXPECT_NEAR(crateX(), -3.0f, 0.05f);
    crate->transform()->SetPosition({1.0f, 0.0f, 60.0f});
    Run(ride_test::Frames(0.15f));
    EXPECT_NEAR(crateX(), -3.0f, 0.05f);  // not noticed yet
    Run(ride_test::Frames(0.25f));
    EXPECT_NEAR(crateX(), 1.0f, 0.05f);
}

}  // namespace
