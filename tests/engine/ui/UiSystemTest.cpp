/*
 * Takes a button with a label through the whole UI system without a GL context: Render still
 * batches and counts the scene but issues no draw calls, and injected pointer actions travel
 * through PollEvents and a frame to the click listener. Hiding the canvas must then leave nothing
 * to draw.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::UiFixture;

class UiSystemTest : public UiFixture {};

TEST_F(UiSystemTest, WithoutGlItRoutesThePointerAndCountsWhatItWouldDraw) {
    UiSystem ui;
    GameObject* canvas = MakeCanvas();
    GameObject* play = MakeElement("Play", canvas, {0, 0}, {300, 100});
    play->AddComponent<Image>();
    int clicks = 0;
    play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto* label = MakeElement("Label", play, {0, 0}, {280, 80})->AddComponent<Text>();
    label->text = "PLAY";
    label->fontSize = 40;
    label->alignment = TextAnchor::MiddleCenter;

    ui.Render();
    EXPECT_EQ(ui.lastFrame().graphics, 2u);
    EXPECT_EQ(ui.lastFrame().quads, 1u + 4u);  // the button, four letters
    EXPECT_EQ(ui.lastFrame().batches, 2u);
    EXPECT_EQ(ui.lastFrame().drawCalls, 0);

    // the input phase: a press and a release on the button
    for (const PointerAction action : {PointerAction::Down, PointerAction::Up}) {
        // Canvas point (375, 667) is the middle, where the button sits. Press and release get a
        // poll and a frame each, and only the pair makes one click.
        Input::InjectPointer(action, Screen::CanvasToScreen({375, 667}));
        ui.PollEvents();
        RunFrames(1);
    }
    EXPECT_EQ(clicks, 1);

    canvas->SetActive(false);
    ui.Render();
    EXPECT_EQ(ui.lastFrame().quads, 0u);
}

}  // namespace
}  // namespace engine
