// Steering with the arrow keys and A / D through the HUD's drag and drop
// callbacks.

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "ride/hud/KeyboardSteeringController.h"
#include "support/RideFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using ride_test::kDt;

// Builds a ride with the key controller on the HUD's own object and runs one frame before a test
// begins. An injected key counts as held through every later frame until it is injected again with
// false.
class KeyboardSteeringTest : public ride_test::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        BuildRide();
        hud->gameObject()->AddComponent<KeyboardSteeringController>();
        Run(1);
    }
};

TEST_F(KeyboardSteeringTest, HoldingAKeyMovesTheTargetAtTheHandlingRateAndLettingGoHolds) {
    Input::InjectKey(KeyCode::RightArrow, true);
    Run(16);
    // the target moves 10 units a second and the bike follows it
    EXPECT_NEAR(rider->targetPosX, 16 * 10.0f * kDt, 1e-4f);
    EXPECT_GT(rider->transform()->position().x, 0.0f);
    Run(64);
    EXPECT_FLOAT_EQ(rider->targetPosX, 4.5f);  // never beyond the road
    // The release frame moves the target to the bike's own x, so the 20 frames after it leave no
    // distance for the bike to cover.
    Input::InjectKey(KeyCode::RightArrow, false);
    Run(1);
    const float held = rider->transform()->position().x;
    EXPECT_FLOAT_EQ(rider->targetPosX, held);
    Run(20);
    EXPECT_FLOAT_EQ(rider->transform()->position().x, held);
}

TEST_F(KeyboardSteeringTest, ALeftKeyGoesOnFromTheCurrentTargetAndBothSidesCancel) {
    rider->OnDrag(2.0f);
    Input::InjectKey(KeyCode::A, true);
    Run(8);
    // The key subtracts from the dragged target of 2, not from the bike's x, which still trails
    // behind it.
    EXPECT_NEAR(rider->targetPosX, 2.0f - 8 * 10.0f * kDt, 1e-4f);
    Input::InjectKey(KeyCode::D, true);
    const float target = rider->targetPosX;
    Run(8);
    EXPECT_FLOAT_EQ(rider->targetPosX, target);
    // Releasing A while D stays down must resume rightward motion from the cancelled position,
    // with no jump to the bike.
    Input::InjectKey(KeyCode::A, false);
    Run(8);
    EXPECT_NEAR(rider->targetPosX, target + 8 * 10.0f * kDt, 1e-4f);
    Input::InjectKey(KeyCode::D, false);
    Run(1);
    EXPECT_FLOAT_EQ(rider->targetPosX, rider->transform()->position().x);
}

// The target is set back to the bike only on a release. Doing so on every idle frame would wipe
// out the dragged -3.
TEST_F(KeyboardSteeringTest, WithoutKeysTheFingerIsLeftAlone) {
    rider->OnDrag(-3.0f);
    Run(30);
    EXPECT_FLOAT_EQ(rider->targetPosX, -3.0f);
}

}  // namespace
