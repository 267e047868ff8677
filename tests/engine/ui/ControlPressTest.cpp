/*
 * Presses buttons through text paths such as "PressPanel.items[2]" and checks both the returned
 * result and which click listeners ran. A small registered panel provides the fields those paths
 * name, and the fixture puts it on a canvas with four buttons that log their names to a shared
 * list. A press reaches its listener only when a frame has run, so clicks are compared after that
 * frame. The tests then remove, disable or cover the buttons to bring out the other results.
 */
#include "engine/ui/ControlPress.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/UiFixture.h"
#include "support/TempStore.h"

namespace press_test {

/// A panel holding a single button, a list of buttons and a number.
class PressPanel : public engine::Component {
    VONDREL_CLASS(PressPanel)
    engine::Button* okButton = nullptr;
    std::vector<engine::Button*> items;
    // Not a control: a path naming it must come back as Missing.
    int count = 0;
};

// The strings given here are the field names used in press paths, so changing one also means
// changing the paths in the tests.
VONDREL_REGISTER(PressPanel) {
    cls.Field("okButton", &PressPanel::okButton)
        .Field("items", &PressPanel::items)
        .Field("count", &PressPanel::count);
}

}  // namespace press_test

namespace engine {
namespace {

using press_test::PressPanel;
using Result = ControlPress::Result;

// Rebuilds the canvas, panel and empty click list for each test, so a test may destroy or disable
// them freely.
class ControlPressTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        panel = canvas->AddComponent<PressPanel>();
        panel->okButton = MakeButton("Ok", {375, 400});
        for (int i = 0; i < 3; ++i) {
            // Centres fall at x 150, 370 and 590; at 200 wide the buttons stay 20 apart, so none
            // covers its neighbour.
            panel->items.push_back(MakeButton("Item" + std::to_string(i), {150.0f + 220 * i, 900}));
        }
        RunFrames(1);  // the panel is live once enabled
    }

    // Takes the centre in canvas coordinates and subtracts (375, 667), the middle of the canvas,
    // to get the offset from it: {375, 400} becomes {0, -267}. The listener copies the name
    // because it outlives this call.
    Button* MakeButton(const std::string& name, glm::vec2 centre) {
        GameObject* go = MakeElement(name, canvas, centre - glm::vec2(375, 667), {200, 100});
        go->AddComponent<Image>();
        Button* button = go->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicked.push_back(name); });
        return button;
    }

    /// Presses, then runs the frame that routes the pointer.
    Result PressNow(const std::string& target) {
        // The result is settled before the frame runs. The frame follows even a refused press, so
        // a stray click would still show up in the list.
        const Result result = ControlPress::Press(target);
        Frame();
        return result;
    }

    GameObject* canvas = nullptr;
    PressPanel* panel = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(ControlPressTest, PressesTheNamedControlThroughThePointer) {
    // Created before the first press so that all three presses are found in its trace.
    testing_support::TempStore store;
    EXPECT_EQ(PressNow("PressPanel.okButton"), Result::Pressed);
    EXPECT_EQ(PressNow("PressPanel.items[2]"), Result::Pressed);
    EXPECT_EQ(PressNow("PressPanel.items[0]"), Result::Pressed);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Ok", "Item2", "Item0"}));
    EXPECT_FALSE(Input::GetMouseButton()) << "the pointer is let go again";

    const auto traced = store.TraceEntries("press");
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_EQ(traced[1]["target"], "PressPanel.items[2]");
    EXPECT_EQ(traced[1]["result"], "pressed");
}

TEST_F(ControlPressTest, NamesThatHoldNoControlAreMissing) {
    panel->items[1] = nullptr;
    // In order: unknown class, unknown field, a number, an index past the three items, the entry
    // cleared above, a list without an index, and a field of another component.
    for (const char* target :
         {"NoSuchClass.okButton", "PressPanel.noSuchField", "PressPanel.count",
          "PressPanel.items[3]", "PressPanel.items[1]", "PressPanel.items", "Image.sprite"}) {
        EXPECT_EQ(PressNow(target), Result::Missing) << target;
    }
    GameObject::Destroy(canvas);
    // Destroyed objects go at the end of a frame, so one has to pass before the panel can be
    // reported as gone.
    RunFrames(1);
    EXPECT_EQ(PressNow("PressPanel.okButton"), Result::Missing) << "the panel has gone";
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ControlPressTest, HiddenOrNonInteractableControlsAreInactiveAndGetNothing) {
    panel->okButton->gameObject()->SetActive(false);
    EXPECT_EQ(PressNow("PressPanel.okButton"), Result::Inactive);
    panel->okButton->gameObject()->SetActive(true);

    panel->okButton->interactable = false;
    EXPECT_EQ(PressNow("PressPanel.okButton"), Result::Inactive);
    panel->okButton->interactable = true;

    // a closing panel's group stops taking presses
    auto* group = canvas->AddComponent<CanvasGroup>();
    // The button's own flag is still true here; the group on its parent is enough to make it
    // Inactive.
    group->interactable = false;
    EXPECT_EQ(PressNow("PressPanel.items[1]"), Result::Inactive);
    group->interactable = true;

    canvas->SetActive(false);
    // The panel still exists under the inactive canvas, so the answer is Inactive, not Missing as
    // after a destroy.
    EXPECT_EQ(PressNow("PressPanel.okButton"), Result::Inactive);
    EXPECT_TRUE(clicked.empty());
    canvas->SetActive(true);
    EXPECT_EQ(PressNow("PressPanel.okButton"), Result::Pressed);
    // A single "Ok" shows that the earlier refused presses were dropped, not held back until the
    // canvas returned.
    EXPECT_EQ(clicked, std::vector<std::string>{"Ok"});
}

TEST_F(ControlPressTest, WhatLiesOnTopTakesThePress) {
    // a dialog over the lower half: its own button sits where "Ok" is
    GameObject* dialog = MakeCanvas("Dialog", 5);
    // Centred at y 367 and 600 high, it spans y 67 to 667: over "Ok" at 400, clear of the items at
    // 900.
    GameObject* veil = MakeElement("Veil", dialog, {0, -300}, {750, 600});
    veil->AddComponent<Image>();
    GameObject* yes = MakeElement("Yes", dialog, {0, -267}, {300, 120});
    yes->AddComponent<Image>();
    int yesClicks = 0;
    yes->AddComponent<Button>()->onClick.AddListener([&] { ++yesClicks; });

    // Covered does not hold the press back: the pointer still goes down at that spot, and whatever
    // is on top receives it.
    EXPECT_EQ(PressNow("PressPanel.okButton"), Result::Covered);
    EXPECT_EQ(yesClicks, 1) << "the press reached the dialog's button";
    EXPECT_EQ(PressNow("PressPanel.items[1]"), Result::Pressed) << "above the dialog";
    EXPECT_EQ(clicked, std::vector<std::string>{"Item1"});

    // a full-screen overlay outside the scene (an advert) holds the pointer
    dialog->SetActive(false);
    Input::SetCaptured(true);
    EXPECT_EQ(PressNow("PressPanel.okButton"), Result::Covered);
    // The capture is global input state, so it is released before the test ends.
    Input::SetCaptured(false);
    EXPECT_EQ(clicked, std::vector<std::string>{"Item1"});
}

}  // namespace
}  // namespace engine
