#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::UiFixture;

class EventSystemTest : public UiFixture {
protected:
    struct Counted {
        GameObject* object;
        Button* button;
        int clicks = 0;
    };
    // a 200 × 100 button centred at a canvas point, counting its clicks
    std::unique_ptr<Counted> MakeButton(const std::string& name, GameObject* parent,
                                        glm::vec2 centre) {
        GameObject* go = MakeElement(name, parent, centre - glm::vec2(375, 667), {200, 100});
        go->AddComponent<Image>();
        auto counted = std::make_unique<Counted>(Counted{go, go->AddComponent<Button>()});
        Counted* raw = counted.get();
        raw->button->onClick.AddListener([raw] { ++raw->clicks; });
        return counted;
    }
};

TEST_F(EventSystemTest, TheTopmostTargetTakesTheClick) {
    GameObject* canvas = MakeCanvas();
    auto below = MakeButton("Below", canvas, {300, 600});
    auto above = MakeButton("Above", canvas, {400, 600});  // later sibling: drawn on top
    Click({350, 600});                                     // where they overlap
    EXPECT_EQ(above->clicks, 1);
    EXPECT_EQ(below->clicks, 0);
    Click({220, 600});  // only the lower one is here
    EXPECT_EQ(below->clicks, 1);
    EXPECT_EQ(above->clicks, 1);
    // moving the lower one to the end of its siblings brings it on top
    below->object->transform()->SetAsLastSibling();
    Click({350, 600});
    EXPECT_EQ(below->clicks, 2);
    EXPECT_EQ(above->clicks, 1);

    // a canvas with a higher sorting order is above, whatever the order they were made in
    GameObject* overlay = MakeCanvas("Overlay", 10);
    GameObject* back = MakeCanvas("Back", -5);
    auto onOverlay = MakeButton("OnOverlay", overlay, {350, 600});
    auto onBack = MakeButton("OnBack", back, {350, 600});
    Click({350, 600});
    EXPECT_EQ(onOverlay->clicks, 1);
    EXPECT_EQ(onBack->clicks, 0);
    EXPECT_EQ(below->clicks, 2);
}

TEST_F(EventSystemTest, InactiveAndNonInteractableButtonsGetNothing) {
    GameObject* canvas = MakeCanvas();
    auto below = MakeButton("Below", canvas, {375, 600});
    auto above = MakeButton("Above", canvas, {375, 600});
    // inactive: not there at all, the click reaches the button below
    above->object->SetActive(false);
    Click({375, 600});
    EXPECT_EQ(above->clicks, 0);
    EXPECT_EQ(below->clicks, 1);
    // not interactable: it still covers the one below, and does nothing
    above->object->SetActive(true);
    above->button->interactable = false;
    Click({375, 600});
    EXPECT_EQ(above->clicks, 0);
    EXPECT_EQ(below->clicks, 1);
    // a disabled button component passes the click on to nothing either
    above->button->interactable = true;
    above->button->SetEnabled(false);
    Click({375, 600});
    EXPECT_EQ(above->clicks, 0);
    EXPECT_EQ(below->clicks, 1);
    above->button->SetEnabled(true);
    // a canvas group that is not interactable switches its buttons off
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click({375, 600});
    EXPECT_EQ(above->clicks, 0);
    EXPECT_EQ(below->clicks, 1);
    group->interactable = true;
    Click({375, 600});
    EXPECT_EQ(above->clicks, 1);
}

TEST_F(EventSystemTest, TransparentTargetsSkipOnlyWhenTheyLetRaysThrough) {
    GameObject* canvas = MakeCanvas();
    auto button = MakeButton("Button", canvas, {375, 600});
    // a decoration over the button that is no raycast target
    GameObject* glow = MakeElement("Glow", canvas, {0, 0}, {750, 1334});
    glow->AddComponent<Image>()->raycastTarget = false;
    Click({375, 600});
    EXPECT_EQ(button->clicks, 1);
    // a hidden panel whose group lets rays through
    GameObject* hidden = MakeElement("Hidden", canvas, {0, 0}, {750, 1334});
    hidden->AddComponent<Image>();
    auto* group = hidden->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    Click({375, 600});
    EXPECT_EQ(button->clicks, 2);
    // an invisible full-screen overlay that blocks takes the pointer: nothing under it reacts
    group->blocksRaycasts = true;
    Click({375, 600});
    EXPECT_EQ(button->clicks, 2);
    EXPECT_EQ(EventSystem::RaycastTopmost({375, 600})->gameObject(), hidden);
}

TEST_F(EventSystemTest, AClickNeedsThePressAndReleaseOnTheSameButton) {
    GameObject* canvas = MakeCanvas();
    auto a = MakeButton("A", canvas, {200, 600});
    auto b = MakeButton("B", canvas, {550, 600});
    Down({200, 600});
    EXPECT_TRUE(a->button->isPressed());
    MoveTo({550, 600});
    Up({550, 600});
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(b->clicks, 0);
    EXPECT_FALSE(a->button->isPressed());
    // a press and release in one frame is still one click
    Input::InjectPointer(PointerAction::Down, Screen::CanvasToScreen({200, 600}));
    Input::InjectPointer(PointerAction::Up, Screen::CanvasToScreen({200, 600}));
    Frame();
    EXPECT_EQ(a->clicks, 1);
    // holding still over several frames clicks once, on release
    Down({200, 600});
    Frame();
    Frame();
    EXPECT_EQ(a->clicks, 1);
    Up({200, 600});
    EXPECT_EQ(a->clicks, 2);
}

TEST_F(EventSystemTest, ATouchAreaGetsDownDragAndUpWithCanvasPositions) {
    GameObject* canvas = MakeCanvas();
    GameObject* area = MakeElement("SwipeArea", canvas, {0, 0}, {0, 0});
    area->GetComponent<RectTransform>()->anchorMin = {0, 0};
    area->GetComponent<RectTransform>()->anchorMax = {1, 1};
    area->AddComponent<Image>()->color = Color::Clear();  // an invisible touch area
    auto* trigger = area->AddComponent<EventTrigger>();
    std::vector<std::string> events;
    glm::vec2 lastDrag(0.0f);
    trigger->onPointerDown.AddListener([&](const PointerEventData& d) {
        events.push_back("down");
        EXPECT_NEAR(d.position.x, 100.0f, 0.01f);
    });
    trigger->onBeginDrag.AddListener([&](const PointerEventData&) { events.push_back("begin"); });
    trigger->onDrag.AddListener([&](const PointerEventData& d) {
        if (events.back() != "drag") {
            events.push_back("drag");
        }
        lastDrag = d.position;
    });
    trigger->onPointerUp.AddListener([&](const PointerEventData&) { events.push_back("up"); });
    trigger->onEndDrag.AddListener([&](const PointerEventData&) { events.push_back("end"); });
    Down({100, 300});
    MoveTo({104, 300});  // under the drag threshold
    EXPECT_EQ(events, std::vector<std::string>{"down"});
    MoveTo({180, 300});
    MoveTo({260, 320});
    EXPECT_NEAR(lastDrag.x, 260.0f, 0.01f);
    EXPECT_NEAR(lastDrag.y, 320.0f, 0.01f);
    Up({260, 320});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
}

TEST_F(EventSystemTest, WhatAMaskHidesCannotBePressed) {
    GameObject* canvas = MakeCanvas();
    GameObject* viewport = MakeElement("Viewport", canvas, {0, 0}, {400, 200});
    viewport->AddComponent<RectMask2D>();
    // a button below the viewport's bottom edge (the viewport spans y 567..767)
    auto hidden = MakeButton("Hidden", viewport, {375, 450});
    hidden->object->GetComponent<RectTransform>()->anchoredPosition = {0, -217};
    Click({375, 450});
    EXPECT_EQ(hidden->clicks, 0);
    viewport->GetComponent<RectMask2D>()->SetEnabled(false);
    Click({375, 450});
    EXPECT_EQ(hidden->clicks, 1);
}

TEST_F(EventSystemTest, ButtonTintFollowsPressAndInteractable) {
    GameObject* canvas = MakeCanvas();
    auto b = MakeButton("B", canvas, {375, 600});
    auto* image = b->object->GetComponent<Image>();
    Frame();
    EXPECT_EQ(image->tint, b->button->normalColor);
    Down({375, 600});
    EXPECT_EQ(image->tint, b->button->pressedColor);
    Up({375, 600});
    EXPECT_EQ(image->tint, b->button->normalColor);
    b->button->interactable = false;
    Frame();
    EXPECT_EQ(image->tint, b->button->disabledColor);
    EXPECT_EQ(image->color, Color::White()) << "the tint leaves the colour alone";
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsThePressSafely) {
    GameObject* canvas = MakeCanvas();
    auto b = MakeButton("B", canvas, {375, 600});
    b->button->onClick.AddListener([&] { GameObject::Destroy(b->object); });
    Click({375, 600});
    EXPECT_EQ(b->clicks, 1);
    Click({375, 600});  // gone at the end of the frame: nothing there now
    EXPECT_EQ(b->clicks, 1);
    EXPECT_EQ(EventSystem::RaycastTopmost({375, 600}), nullptr);
}

}  // namespace
}  // namespace engine
