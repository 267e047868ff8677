#pragma once
// A fresh world with a 750 × 1334 window (one pixel per canvas unit unless a
// test resizes it), helpers to build canvases and elements, and a pointer fed
// through the real Input, one frame at a time.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace testing_support {

class UiFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(750, 1334);
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(450, 800);
    }

    static engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        return go;
    }

    /// A fixed-size element centred on its anchor point (pivot in the middle).
    static engine::GameObject* MakeElement(const std::string& name, engine::GameObject* parent,
                                           glm::vec2 position, glm::vec2 size,
                                           glm::vec2 anchor = glm::vec2(0.5f)) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        auto* r = go->AddComponent<engine::RectTransform>();
        r->anchorMin = r->anchorMax = anchor;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return go;
    }

    /// One frame: the pointer goes out (input phase), then the rest of the frame runs.
    static void Frame() {
        engine::EventSystem::Process();
        RunFrames(1);
    }
    static void Down(glm::vec2 canvas) {
        engine::Input::InjectPointer(engine::PointerAction::Down,
                                     engine::Screen::CanvasToScreen(canvas));
        Frame();
    }
    static void MoveTo(glm::vec2 canvas) {
        engine::Input::InjectPointer(engine::PointerAction::Move,
                                     engine::Screen::CanvasToScreen(canvas));
        Frame();
    }
    static void Up(glm::vec2 canvas) {
        engine::Input::InjectPointer(engine::PointerAction::Up,
                                     engine::Screen::CanvasToScreen(canvas));
        Frame();
    }
    static void Click(glm::vec2 canvas) {
        Down(canvas);
        Up(canvas);
    }
};

}  // namespace testing_support
