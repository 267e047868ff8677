#pragma once
// The UI's place in the frame: in the input phase it routes the pointer
// (EventSystem) and then the keyboard and gamepad focus (FocusNavigation), and in the render phase,
// after the 3D renderer (order 200), it builds the draw list of every canvas and draws it over the
// 3D frame, before the window presents it. Without a GL context (headless runs) it builds the same
// list and only counts it. While it runs, a script's "press" events go to ControlPress.

#include <cstddef>
#include <memory>

#include "engine/core/Application.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiGlRenderer;

class UiSystem : public Subsystem {
public:
    static constexpr int kOrder = 200;

    struct FrameStats {
        size_t quads = 0;
        size_t batches = 0;
        size_t graphics = 0;
        int drawCalls = 0;  // 0 without GL
    };

    UiSystem();
    ~UiSystem() override;
    const char* name() const override { return "ui"; }
    void PollEvents() override;
    void Render() override;

    const FrameStats& lastFrame() const { return stats_; }
    const UiDrawList& drawList() const { return list_; }

private:
    UiDrawList list_;
    std::unique_ptr<UiGlRenderer> gl_;
    FrameStats stats_;
};

}  // namespace engine
