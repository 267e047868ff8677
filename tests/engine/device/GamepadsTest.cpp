// Game controllers as keys, through SDL's virtual joystick: buttons, the stick
// with its hysteresis, several pads at once, plugging in and out, and the
// focus moved and pressed from a pad.

#include "engine/device/Gamepads.h"

#include <gtest/gtest.h>

#include "engine/device/VirtualPad.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::VirtualPad;

class GamepadsTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Input::Reset();
        FocusNavigation::Reset();
        pads = Gamepads::Create();
        ASSERT_NE(pads, nullptr);
    }
    void TearDown() override {
        pads.reset();
        Input::Reset();
        FocusNavigation::Reset();
        UiFixture::TearDown();
    }
    // one frame as the game runs it: the pads, then the UI, then the rest
    void Step() {
        pads->PollEvents();
        EventSystem::Process();
        FocusNavigation::Process();
        RunFrames(1);
    }
    std::unique_ptr<Gamepads> pads;
};

TEST_F(GamepadsTest, ButtonsAndTheStickAreKeysAndAPadUnpluggedLetsGo) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    Step();
    EXPECT_EQ(pads->connectedCount(), 1u);

    const std::vector<std::pair<SDL_GameControllerButton, KeyCode>> buttons = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Return},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Pause}};
    for (const auto& [button, key] : buttons) {
        pad.Button(button, true);
        Step();
        EXPECT_TRUE(Input::GetKey(key)) << static_cast<int>(key);
        pad.Button(button, false);
        Step();
        EXPECT_FALSE(Input::GetKey(key)) << static_cast<int>(key);
    }

    // the stick presses past half its travel and lets go only below 0.3
    const std::vector<std::pair<float, bool>> travel = {
        {0.4f, false}, {0.6f, true}, {0.4f, true}, {0.2f, false}, {-0.7f, false}};
    for (const auto& [x, right] : travel) {
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        Step();
        EXPECT_EQ(Input::GetKey(KeyCode::RightArrow), right) << x;
    }
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));

    // a key held by the pad and the keyboard is up only when both let go
    Input::InjectKey(KeyCode::LeftArrow, true);
    Input::InjectKey(KeyCode::LeftArrow, false);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));

    // pulled out mid-steer: the key goes up with it
    pad.Unplug();
    Step();
    EXPECT_EQ(pads->connectedCount(), 0u);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));

    // plugged in again while playing
    VirtualPad again;
    Step();
    EXPECT_EQ(pads->connectedCount(), 1u);
}

TEST_F(GamepadsTest, TwoPadsCountTogether) {
    VirtualPad first;
    VirtualPad second;
    first.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    second.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Step();
    EXPECT_EQ(pads->connectedCount(), 2u);
    first.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    second.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}

TEST_F(GamepadsTest, TheDpadMovesTheFocusAndTheSouthButtonPressesIt) {
    GameObject* canvas = MakeCanvas();
    std::vector<std::string> clicked;
    for (const auto& [name, y] : {std::pair<const char*, float>{"Play", 200.0f}, {"Shop", 0.0f}}) {
        GameObject* go = MakeElement(name, canvas, {0, y}, {200, 80});
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.AddListener(
            [&clicked, n = std::string(name)] { clicked.push_back(n); });
    }
    VirtualPad pad;
    const auto press = [&](SDL_GameControllerButton button) {
        pad.Button(button, true);
        Step();
        pad.Button(button, false);
        Step();
    };
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus on the first control
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(FocusNavigation::focused(), nullptr);
    EXPECT_EQ(FocusNavigation::focused()->name(), "Shop");
    press(SDL_CONTROLLER_BUTTON_A);
    // the stick moves it too
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f);  // up
    Step();
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Step();
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Shop", "Play"}));
}

}  // namespace
}  // namespace engine
