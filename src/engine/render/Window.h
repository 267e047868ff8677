#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (through libepoxy),
// 450 × 800 by default, resizable, vsync on, fullscreen with --fullscreen and
// F11 (a scripted F11 too). Fullscreen covers the display: where no window
// manager does it, a borderless window the display's size. The windowed place
// and size and the fullscreen state are kept in the data folder
// (WindowPlacement). A minimised window draws and presents nothing. No
// display, no window or no GL context fails the start (Application::FailStart)
// with a hint to run headless. It feeds engine::Input (pointer in drawable pixels, origin
// bottom-left; Escape and the Android back key are the back key), tells the Application about focus
// and minimising (pause) and closing (quit), keeps engine::Screen at the drawable size
// (HiDPI-correct), and presents the frame in EndFrame, after every subsystem has rendered, writing
// --screenshot first when the frame is --at-frame.
//
// Order 0 among subsystems: its events come first, and its context exists
// before the renderer starts. Headless runs have no window.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/image/Png.h"
#include "engine/render/WindowPlacement.h"

struct SDL_Window;

namespace engine {

class Window : public Subsystem {
public:
    static constexpr int kOrder = 0;
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 800;

    /// nullptr in headless runs, or (with a log line) when no window can be made.
    static std::unique_ptr<Window> Create(const LaunchOptions& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const char* name() const override { return "window"; }
    void PollEvents() override;
    void EndFrame() override;

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool minimised() const { return minimised_; }
    /// Frames shown so far (a minimised window shows none).
    std::int64_t framesPresented() const { return framesPresented_; }
    SDL_Window* sdlWindow() const { return window_; }
    /// The frame drawn so far (the back buffer): RGBA, rows top to bottom, opaque.
    Png::Image ReadPixels() const;

private:
    Window(SDL_Window* window, void* context, const LaunchOptions& options);
    void UpdateSize();
    bool CoversDisplay();
    void RememberPlacement();
    void SavePlacement();
    void SetPaused(bool focusLost, bool minimised);
    void HandleKey(int keycode, bool down, bool repeat);

    SDL_Window* window_;
    void* context_;
    std::string screenshot_;
    std::int64_t screenshotFrame_ = -1;
    bool fullscreen_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    bool paused_ = false;
    std::int64_t finger_ = -1;
    bool coveringByHand_ = false;
    std::int64_t framesPresented_ = 0;
    std::filesystem::path placementFile_;
    WindowPlacement placement_;
    std::uint32_t placementChangedAt_ = 0;  // SDL ticks of an unsaved change, 0: saved
};

}  // namespace engine
