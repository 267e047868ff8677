/*
 * Hooks the UI into the application's subsystems and frame phases. Construction resets the static
 * pointer and focus state and installs the press handler, which destruction removes. Each Render
 * refills list_, so the statistics and drawList() describe the latest frame.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/HeadlessScript.h"
#include "engine/core/Screen.h"
#include "engine/render/GlContext.h"
#include "engine/ui/ControlPress.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiGlRenderer.h"

namespace engine {
namespace {

const bool registered = [] {
    Application::RegisterSubsystem(UiSystem::kOrder, [](const LaunchOptions&) {
        return std::unique_ptr<Subsystem>(new UiSystem());
    });
    return true;
}();

}  // namespace

UiSystem::UiSystem() {
    EventSystem::Reset();
    FocusNavigation::Reset();
    HeadlessScript::SetPressHandler([](const std::string& target) { ControlPress::Press(target); });
}

UiSystem::~UiSystem() {
    HeadlessScript::SetPressHandler(nullptr);
}

void UiSystem::PollEvents() {
    EventSystem::Process();
    FocusNavigation::Process();
}

void UiSystem::Render() {
    UiBatcher::Build(list_);
    // Added after the canvases, so it lies on top and counts in the statistics.
    FocusNavigation::Draw(list_);
    stats_ = FrameStats{};
    stats_.quads = list_.quadCount();
    stats_.batches = list_.batches().size();
    stats_.graphics = list_.graphics().size();
    if (GlContext::isAlive()) {
        // Created on the first frame with a live context, which the renderer needs.
        if (!gl_) {
            gl_ = std::make_unique<UiGlRenderer>();
        }
        gl_->Draw(list_, Screen::width(), Screen::height());
        stats_.drawCalls = gl_->drawCalls();
    }
}

}  // namespace engine
