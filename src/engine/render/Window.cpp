/*
 * Opens the game's SDL window with an OpenGL 3.3 core context and connects it to the engine.
 * Create restores the stored placement and builds the window; PollEvents then turns SDL events
 * into pointer and key input, screen sizes and pause notices, and EndFrame presents what was
 * drawn. Placement changes are gathered by RememberPlacement, timed through placementChangedAt_
 * and written by SavePlacement once they settle, so dragging the window does not write a file at
 * each event. Fullscreen has two forms, SDL's own and a borderless window laid over the display,
 * and coveringByHand_ tells SetFullscreen which one to undo.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Debug.h"
#include "engine/core/DisplayEnvironment.h"
#include "engine/core/Input.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlDriverWarmUp.h"
#include "engine/render/NativeWindow.h"

namespace engine {
namespace {

// Registered during static initialisation, to be built from the launch options. Create returns
// nullptr for a headless run as well as for a failed start; only the latter calls
// Application::FailStart.
const bool registered = [] {
    Application::RegisterSubsystem(Window::kOrder, [](const LaunchOptions& options) {
        return std::unique_ptr<Subsystem>(Window::Create(options));
    });
    return true;
}();

// Maps SDL key codes, which follow the keyboard layout, not physical positions. Several keys may
// share one result, such as both Shift keys, and anything not listed becomes None, which HandleKey
// drops.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_b:
            return KeyCode::B;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        case SDLK_p:
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

constexpr const char* kHeadlessHint = "to play without a window run: vondrel --headless";

}  // namespace

std::unique_ptr<Window> Window::Create(const LaunchOptions& options) {
    if (options.headless) {
        return nullptr;
    }
    if (!DisplayNamed()) {
        Application::FailStart(
            std::string("no display to open a window on (DISPLAY is not set); ") + kHeadlessHint);
        return nullptr;
    }
    // The warm-up starts before SDL's video is initialised and is finished only after the context
    // exists, so it brackets the whole opening of the display.
    GlDriverWarmUp driver;
    driver.Start();
    // From here on, a failure has to undo what was already made, newest first. The message is
    // built before the clean-up, because further SDL calls could replace the text SDL_GetError
    // returns.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Application::FailStart(std::string("cannot open the display (") + SDL_GetError() + "); " +
                               kHeadlessHint);
        return nullptr;
    }
    const std::filesystem::path& data = Application::persistentDataPath();
    // With no data path the file name stays empty: the default placement is used, and
    // SavePlacement later writes nothing.
    const std::filesystem::path placementFile =
        data.empty() ? std::filesystem::path() : data / WindowPlacement::kFileName;
    WindowPlacement placement =
        placementFile.empty() ? WindowPlacement{} : WindowPlacement::Load(placementFile);
    // Usable bounds leave out areas such as task bars. A display that cannot be queried is
    // skipped, so the list given to FitTo may be empty.
    std::vector<WindowPlacement::Area> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayUsableBounds(i, &b) == 0) {
            displays.push_back({b.x, b.y, b.w, b.h});
        }
    }
    placement = placement.FitTo(displays);
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const int x = placement.hasPosition ? placement.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placement.hasPosition ? placement.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Window* window =
        SDL_CreateWindow("Vondrel Moto", x, y, placement.width, placement.height, flags);
    if (window == nullptr) {
        Application::FailStart(std::string("cannot open a window (") + SDL_GetError() + "); " +
                               kHeadlessHint);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Application::FailStart(std::string("no OpenGL 3.3 core context (") + SDL_GetError() +
                               "); " + kHeadlessHint);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    driver.Finish();
    auto created = std::unique_ptr<Window>(new Window(window, context, options));
    // Both fields must be set before SetFullscreen, which ends in SavePlacement: otherwise the
    // stored size and position would not be carried over. They also give the windowed place to
    // return to.
    created->placementFile_ = placementFile;
    created->placement_ = placement;
    if (options.fullscreen || placement.fullscreen) {
        created->SetFullscreen(true);
    }
    return created;
}

Window::Window(SDL_Window* window, void* context, const LaunchOptions& options)
    : window_(window),
      context_(context),
      screenshot_(options.screenshot),
      screenshotFrame_(options.atFrame) {
    // The context has to be current before the swap interval is set and before glGetString is
    // asked for the version and renderer.
    SDL_GL_MakeCurrent(window_, context_);
    GlContext::MarkCreated();
    // Missing vsync is only noted in the log; the window works without it.
    if (SDL_GL_SetSwapInterval(1) != 0) {
        Debug::LogRunInfo(std::string("window: no vsync: ") + SDL_GetError());
    }
    Screen::SetFullScreenFlag(false);
    UpdateSize();
    Debug::LogRunInfo(std::string("window: OpenGL ") +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Window::~Window() {
    // A change still waiting for its quiet period would be lost with the window, so it is written
    // now.
    if (placementChangedAt_ != 0) {
        SavePlacement();
    }
    Application::SetDrawingSuspended(false);
    // The context is marked as gone before it is deleted, so that code checking GlContext, such as
    // a texture destroyed later, does not make GL calls without one. The context then goes before
    // its window, and the video subsystem last.
    GlContext::MarkDestroyed();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Publishes the drawable's size in pixels, which on a high-density display can be larger than the
// window's size in points. A minimised window may report no drawable; Screen then keeps its last
// valid size.
void Window::UpdateSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (pw <= 0 || ph <= 0) {
        return;  // minimised
    }
    float dpi = 96.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    float ddpi = 0.0f;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        dpi = ddpi;
    } else if (w > 0) {
        // When SDL knows no density, it is estimated from the pixel scale: a drawable 2560 wide in
        // a window 1280 wide gives 96 * 2560 / 1280 = 192.
        dpi = 96.0f * static_cast<float>(pw) / static_cast<float>(w);
    }
    Screen::SetSize(pw, ph, dpi);
    Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(pw), static_cast<float>(ph)});
}

// Asks the display server, not SDL, whether the window really fills its display, since SDL may
// report fullscreen that was not carried out. Whatever cannot be checked counts as covered, so the
// borderless fallback is used only on clear evidence.
bool Window::CoversDisplay() {
    SDL_Rect bounds;
    // The display index is negative on an error; the first display is taken then.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
        return true;  // nothing to compare with: take SDL's word
    }
    // a window manager answers within a few frames; without one nothing changes
    const Uint32 until = SDL_GetTicks() + 300;
    // Tries at least once, then about every 10 ms until 300 ms have passed. On a 1920 x 1080
    // display, a window that stays at 1280 x 720 uses up the whole wait and gives false. Pumping
    // lets SDL handle the server's answers, while the events stay queued for PollEvents.
    do {
        SDL_PumpEvents();
        int w = 0, h = 0;
        if (!NativeWindow::ServerSize(window_, w, h)) {
            return true;  // the server cannot be asked: take SDL's word
        }
        if (w >= bounds.w && h >= bounds.h) {
            return true;
        }
        SDL_Delay(10);
    } while (SDL_TICKS_PASSED(SDL_GetTicks(), until) == SDL_FALSE);
    return false;
}

// Does nothing when already in the wanted state. If SDL refuses fullscreen, it returns before any
// field changes, so a later call can try again.
void Window::SetFullscreen(bool on) {
    if (on == fullscreen_) {
        return;
    }
    if (on) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Debug::LogWarning(std::string("window: fullscreen: ") + SDL_GetError());
            return;
        }
        if (!CoversDisplay()) {
            // no window manager made it fullscreen: cover the display with a borderless window
            SDL_SetWindowFullscreen(window_, 0);
            SDL_Rect bounds;
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
            // Border off first, then position and size, so that the bare window matches the
            // display's bounds.
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
            coveringByHand_ = true;
            Debug::LogRunInfo("window: fullscreen as a borderless window over the display");
        }
    } else if (coveringByHand_) {
        // SDL does not know this window as fullscreen, so the border, size and position are put
        // back by hand from placement_, which RememberPlacement leaves alone during fullscreen.
        coveringByHand_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, placement_.width, placement_.height);
        if (placement_.hasPosition) {
            SDL_SetWindowPosition(window_, placement_.x, placement_.y);
        } else {
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    // Set before the queued size and move events are read in PollEvents: RememberPlacement sees
    // fullscreen_ and does not take the display's size for the windowed one.
    fullscreen_ = on;
    Screen::SetFullScreenFlag(on);
    // Brings Screen up to date at once instead of waiting for the size event.
    UpdateSize();
    SavePlacement();
}

void Window::SavePlacement() {
    // Cleared before anything can fail, so a missing file name or a failed write is not tried
    // again each frame; the next change sets it anew.
    placementChangedAt_ = 0;
    if (placementFile_.empty()) {
        return;
    }
    // placement_ holds the windowed place even during fullscreen, so a copy takes the current mode
    // and the size to return to is kept.
    WindowPlacement stored = placement_;
    stored.fullscreen = fullscreen_;
    if (!stored.Save(placementFile_)) {
        Debug::LogWarning("window: cannot keep the window's place in " + placementFile_.string());
    }
}

void Window::RememberPlacement() {
    if (fullscreen_ || minimised_ ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
            0) {
        return;  // only the windowed place is kept
    }
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
    placement_.hasPosition = true;
    // Zero means that nothing waits to be saved, so a tick count of 0 is raised to 1. Each further
    // event restarts the wait in EndFrame.
    placementChangedAt_ = std::max<Uint32>(1, SDL_GetTicks());
}

// Lost focus and minimising are separate reasons to pause, and the application is told only when
// their combination changes. Losing focus and then minimising sends one pause; restoring the
// window without focus sends nothing, and regaining focus ends the pause. Drawing is suspended for
// minimising alone.
void Window::SetPaused(bool focusLost, bool minimised) {
    focusLost_ = focusLost;
    minimised_ = minimised;
    Application::SetDrawingSuspended(minimised);
    const bool paused = focusLost_ || minimised_;
    if (paused != paused_) {
        paused_ = paused;
        Application::NotifyPause(paused);
    }
}

void Window::HandleKey(int keycode, bool down, bool repeat) {
    // Auto-repeat is dropped so that a held key counts as one press; held F11 would otherwise keep
    // switching fullscreen.
    if (repeat) {
        return;
    }
    const KeyCode key = MapKey(keycode);
    if (key != KeyCode::None) {
        Input::InjectKey(key, down);
    }
}

void Window::PollEvents() {
    // window points to drawable pixels, origin bottom-left
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    // Scales by the drawable's size over the window's and turns y around. With an 800 x 600 window
    // on a 1600 x 1200 drawable, a click at (100, 50) becomes (200, (600 - 50) * 2) = (200, 1100).
    // The max keeps a zero size from dividing.
    const auto toPixels = [&](float x, float y) {
        const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(w, 1));
        const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(h, 1));
        return glm::vec2(x * sx, (static_cast<float>(h) - y) * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                InputRecorder::OnApp("quit");  // its replay ends here too
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // SDL sends this for resizes by the user and by the program alike, so one case
                    // serves both.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateSize();
                        RememberPlacement();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        RememberPlacement();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        SetPaused(true, minimised_);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        SetPaused(false, minimised_);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(focusLost_, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(focusLost_, false);
                        // The size may have been unavailable while the window was minimised, so it
                        // is read again.
                        UpdateSize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also makes mouse events out of touches. Those are skipped, since the finger
                // events below already deliver them and each touch would count twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    Input::InjectPointer(
                        e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                        toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::InjectPointer(
                        PointerAction::Move,
                        toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // one finger steers: the first one down until it lifts
                const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
                // A negative finger_ means that no finger is followed. Others are ignored while
                // one is, and after it lifts, a finger already resting on the screen does not take
                // over: it has to touch down again.
                if (e.type == SDL_FINGERDOWN && finger_ < 0) {
                    finger_ = id;
                } else if (id != finger_) {
                    break;
                }
                // Finger positions run from 0 to 1 from the top left, so they are scaled by the
                // drawable and y is turned: (0.25, 0.25) on 1600 x 1200 gives (400, 900).
                const glm::vec2 p(e.tfinger.x * static_cast<float>(Screen::width()),
                                  (1.0f - e.tfinger.y) * static_cast<float>(Screen::height()));
                const PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                             : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                      : PointerAction::Move;
                Input::InjectPointer(action, p);
                if (e.type == SDL_FINGERUP) {
                    finger_ = -1;
                }
                break;
            }
            default:
                break;
        }
    }
    // F11 from the keyboard or from a script
    if (Input::KeyWentDownUncaptured(KeyCode::F11)) {
        SetFullscreen(!fullscreen_);
    }
}

// Must run before the swap, as the back buffer's content is undefined afterwards. Needs the
// current GL context and takes its size from Screen.
Png::Image Window::ReadPixels() const {
    Png::Image image;
    image.width = Screen::width();
    image.height = Screen::height();
    const auto row = static_cast<std::size_t>(image.width) * 4u;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y) {
        // GL returns the bottom row first, while the picture starts at the top: with a height of
        // 3, row 0 is copied from row 2 and row 2 from row 0.
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row,
                    image.rgba.data() + static_cast<std::size_t>(y) * row);
    }
    // Blending leaves arbitrary alpha in the back buffer; without this the saved picture could
    // look see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

void Window::EndFrame() {
    // the game may end the process on quit: a changed place is written soon after it settles
    if (placementChangedAt_ != 0 && SDL_TICKS_PASSED(SDL_GetTicks(), placementChangedAt_ + 250)) {
        SavePlacement();
    }
    if (minimised_) {
        // nothing to show and no vsync to wait for: idle instead of spinning
        SDL_Delay(30);
        return;
    }
    // every subsystem has drawn (the UI over the 3D frame): this is the picture shown
    if (!screenshot_.empty() && Time::frameCount() == screenshotFrame_) {
        std::string error;
        if (Png::WriteFile(screenshot_, ReadPixels(), error)) {
            Debug::LogRunInfo("screenshot of frame " + std::to_string(screenshotFrame_) +
                              " written to " + screenshot_);
        } else {
            Debug::LogError("screenshot: " + error);
        }
        Application::Quit();
    }
    // With vsync on, this call paces the frames. Minimised frames returned earlier, so
    // framesPresented_ counts just those handed to the display.
    SDL_GL_SwapWindow(window_);
    ++framesPresented_;
}

}  // namespace engine
