#pragma once
// A fixture that gives each test an empty world, fresh time, no tweens and no
// input, and tears it down again so no object or Instance leaks between tests.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    /// Runs frames through the real main-loop phases.
    static void RunFrames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine::Application::Frame(dt);
        }
    }

    /// Runs frames of 1/60 s until seconds of real time have passed.
    static void RunSeconds(double seconds) {
        const double end = engine::Time::unscaledTime() + seconds - 1e-6;
        while (engine::Time::unscaledTime() < end) {
            RunFrames(1);
        }
    }
    /// Runs frames until done() holds; false when maxSeconds of real time pass first.
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds = 5.0) {
        const double end = engine::Time::unscaledTime() + maxSeconds;
        while (!done()) {
            if (engine::Time::unscaledTime() >= end) {
                return false;
            }
            RunFrames(1);
        }
        return true;
    }

    /// Empties the test's runtime in the middle of a test (its tweens and routines
    /// go with the world); every test starts in a fresh runtime of its own
    /// (support/RuntimePerTest.cpp).
    static void ResetAll() {
        engine::World::Get().DestroyAll();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::SceneManager::Reset();
    }
};

}  // namespace testing_support
