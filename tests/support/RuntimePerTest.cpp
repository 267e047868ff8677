// Every test runs in a runtime of its own: a fresh one (headless, no subsystems)
// before the fixture is made, ended after the fixture is gone, so nothing one
// test leaves (objects, time, preferences, loaded assets, singletons) reaches the
// next. A fixture that needs other options calls Runtime::Restart(options).

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

class RuntimePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::Runtime::Restart(engine::LaunchOptions{.headless = true},
                                 engine::Runtime::Subsystems::None);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Runtime::Shutdown(); }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RuntimePerTest);
    return true;
}();

}  // namespace
