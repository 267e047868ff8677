/*
 * Opens the SDL window with its OpenGL 3.3 core context and connects it to the engine's frame.
 * Create makes the SDL calls that can stop the start-up and undoes the earlier ones when a later
 * one fails; the constructor takes over the window and context, and the destructor releases them
 * in reverse. PollEvents turns SDL events into key and pointer input, size updates, pause notices
 * and quit requests. EndFrame saves a requested screenshot and then presents the back buffer, so
 * it has to come after all drawing.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/GlContext.h"

namespace engine {
namespace {

const bool registered = [] {
    // The factory can yield null, since a headless run or a failed start has no window.
    Application::RegisterSubsystem(Window::kOrder, [](const LaunchOptions& options) {
        return std::unique_ptr<Subsystem>(Window::Create(options));
    });
    return true;
}();

// Keys that belong together share one code: the back key counts as Escape and keypad Enter as
// Return. Anything not listed becomes None, which HandleKey does not pass on.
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
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Null is the normal result for a headless run. When video, window or context fails, it logs the
// SDL error, asks the application to quit and also returns null, after releasing what the earlier
// steps acquired.
std::unique_ptr<Window> Window::Create(const LaunchOptions& options) {
    if (options.headless) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("window: no video: ") + SDL_GetError());
        Application::Quit();
        return nullptr;
    }
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before SDL_CreateWindow; later changes would not reach this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        // The desktop variant covers the screen at its current resolution instead of switching the
        // display mode.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow("Vondrel Moto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kDefaultWidth, kDefaultHeight, flags);
    if (window == nullptr) {
        Debug::LogError(std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Application::Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Debug::LogError(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Application::Quit();
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window, context, options));
}

Window::Window(SDL_Window* window, void* context, const LaunchOptions& options)
    : window_(window),
      context_(context),
      screenshot_(options.screenshot),
      screenshotFrame_(options.atFrame),
      fullscreen_(options.fullscreen) {
    // The context must be current first: the swap interval and the glGetString calls below act on
    // the current context.
    SDL_GL_MakeCurrent(window_, context_);
    GlContext::MarkCreated();
    // Asks for vsync. A refusal is only worth a warning, as rendering works without it.
    if (SDL_GL_SetSwapInterval(1) != 0) {
        Debug::LogWarning(std::string("window: no vsync: ") + SDL_GetError());
    }
    Screen::SetFullScreenFlag(fullscreen_);
    UpdateSize();
    Debug::Log(std::string("window: OpenGL ") +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Window::~Window() {
    // Marked before the context is deleted, so that owners of GL objects which ask GlContext
    // first, as Texture does, do not call into a context that is going away.
    GlContext::MarkDestroyed();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Publishes the size in drawable pixels, which on a high-DPI display is larger than the window
// size in points. An empty drawable returns early and leaves the last good size in Screen.
void Window::UpdateSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (pw <= 0 || ph <= 0) {
        return;  // minimised
    }
    // Prefers the DPI the display reports. Failing that, 96 is scaled by the pixel ratio: 2560
    // drawable pixels across a window 1280 points wide give 96 * 2560 / 1280 = 192. With no usable
    // width it stays 96.
    float dpi = 96.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    float ddpi = 0.0f;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        dpi = ddpi;
    } else if (w > 0) {
        dpi = 96.0f * static_cast<float>(pw) / static_cast<float>(w);
    }
    Screen::SetSize(pw, ph, dpi);
    Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(pw), static_cast<float>(ph)});
}

void Window::SetFullscreen(bool on) {
    // fullscreen_ and Screen change only after SDL has accepted the switch, so a failure leaves
    // both describing the mode still in use.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("window: fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    Screen::SetFullScreenFlag(on);
    UpdateSize();
}

// The two causes are stored apart because they can overlap, and a notice goes out only when their
// combination changes. Losing focus pauses; minimising after that sends nothing new; restoring
// still leaves the focus missing; regaining focus resumes. With a single flag, the restore would
// have resumed too early.
void Window::SetPaused(bool focusLost, bool minimised) {
    focusLost_ = focusLost;
    minimised_ = minimised;
    const bool paused = focusLost_ || minimised_;
    if (paused != paused_) {
        paused_ = paused;
        Application::NotifyPause(paused);
    }
}

void Window::HandleKey(int keycode, bool down, bool repeat) {
    // Auto-repeat is dropped, so a held key gives one press and one release, and holding F11 does
    // not flip the mode back and forth.
    if (repeat) {
        return;
    }
    const KeyCode key = MapKey(keycode);
    if (key == KeyCode::F11 && down) {
        SetFullscreen(!fullscreen_);
    }
    // F11 gets here too, so the game sees the key after the mode has been switched.
    if (key != KeyCode::None) {
        Input::InjectKey(key, down);
    }
}

void Window::PollEvents() {
    // window points to drawable pixels, origin bottom-left
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    // Scales and flips y. With a window of 800 x 600 points and a drawable of 1600 x 1200, the
    // point (100, 50) becomes (200, (600 - 50) * 2) = (200, 1100). The max keeps a zero window
    // size from dividing by zero.
    const auto toPixels = [&](float x, float y) {
        const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(w, 1));
        const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(h, 1));
        return glm::vec2(x * sx, (static_cast<float>(h) - y) * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Sent for size changes made by the program or the system as well as by the
                    // user.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Each of these events changes its own cause and passes the other one on
                        // as it stands.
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
                        // Sizes reported while minimised may have been skipped by UpdateSize, so
                        // the size is read again.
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
                // SDL can also report touches as mouse events, marked with SDL_TOUCH_MOUSEID. They
                // are skipped here and under motion because the finger events below already
                // deliver them; otherwise one touch would arrive twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    Input::InjectPointer(
                        e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                        toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement is passed on whether or not a button is held.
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
                // A negative finger_ means none is tracked. If finger 3 goes down first, finger_
                // becomes 3 and events from finger 4 are dropped. When 3 lifts, finger_ returns to
                // -1; finger 4, still down, stays ignored, and the next touch that goes down takes
                // over.
                if (e.type == SDL_FINGERDOWN && finger_ < 0) {
                    finger_ = id;
                } else if (id != finger_) {
                    break;
                }
                // SDL gives finger positions as fractions of the window with y downwards, so they
                // scale straight to drawable pixels without toPixels. On a drawable 1000 pixels
                // high, y = 0.25 becomes 750.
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
}

Png::Image Window::ReadPixels() const {
    Png::Image image;
    image.width = Screen::width();
    image.height = Screen::height();
    const auto row = static_cast<std::size_t>(image.width) * 4u;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
    // Selects the window's own back buffer, since drawing may have left another framebuffer bound
    // for reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Makes GL write rows without padding, as the row size computed above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL delivers the bottom row first and the image wants the top row first. With a height of 3,
    // output row 0 copies source row 2.
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row,
                    image.rgba.data() + static_cast<std::size_t>(y) * row);
    }
    // Blending can leave any alpha in the back buffer. The window shows opaque colours, so the
    // file gets full alpha to look the same.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

// The screenshot is read before the swap, because the back buffer's contents are undefined
// afterwards.
void Window::EndFrame() {
    // every subsystem has drawn (the UI over the 3D frame): this is the picture shown
    if (!screenshot_.empty() && Time::frameCount() == screenshotFrame_) {
        std::string error;
        if (Png::WriteFile(screenshot_, ReadPixels(), error)) {
            Debug::Log("screenshot of frame " + std::to_string(screenshotFrame_) + " written to " +
                       screenshot_);
        } else {
            Debug::LogError("screenshot: " + error);
        }
        // Requested whether or not the file could be written, so a screenshot run ends either way;
        // this frame is still presented.
        Application::Quit();
    }
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
