// The intro: held to the game's frame rate, and a progress bar that fills over
// the time the intro takes without ever showing done before the menu is there.

#include <gtest/gtest.h>

#include "app/CISceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

class IntroTest : public testing_support::WorldFixture {};

TEST_F(IntroTest, HoldsTheFrameRateAndFillsTheBarTowardTheEnd) {
    engine::Application::SetTargetFrameRate(-1);
    engine::GameObject::Create("Intro")->AddComponent<CISceneManager>();
    EXPECT_EQ(engine::Application::targetFrameRate(), CISceneManager::frameRate);
    engine::Application::SetTargetFrameRate(-1);

    EXPECT_FLOAT_EQ(CISceneManager::Progress(0.0f, 3.0f), 0.0f);
    float previous = 0.0f;
    for (float t = 0.25f; t <= 6.0f; t += 0.25f) {
        const float p = CISceneManager::Progress(t, 3.0f);
        EXPECT_GT(p, previous) << t;
        EXPECT_LT(p, 1.0f) << t;
        previous = std::max(previous, p);
        if (p >= 0.97f) {
            break;
        }
    }
    EXPECT_GT(CISceneManager::Progress(3.0f, 3.0f), 0.8f) << "most of the way at the usual end";
}

}  // namespace
