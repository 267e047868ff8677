/*
 * Builds small UI scenes, draws them through UiBatcher and UiGlRenderer into a real GL 3.3
 * context, and judges the result by pixels read back and by GL state. SetUp makes the window and
 * context and sets the screen size; the tests then place elements and call Draw, which clears,
 * batches, renders and copies the framebuffer into pixels_. At looks points up in that copy, so it
 * has meaning only after a Draw. Where no video driver or context can be had, the tests are
 * skipped.
 */
#include "engine/ui/UiGlRenderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/render/GlContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::UiFixture;

// draws for real into a hidden window (offscreen EGL without a display) at half
// the reference size, and reads the pixels back
class UiGlRendererTest : public UiFixture {
protected:
    // The tests give positions on a 750 × 1334 canvas, so one pixel covers two canvas units each
    // way.
    static constexpr int kWidth = 375;
    static constexpr int kHeight = 667;

    void SetUp() override {
        UiFixture::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no video driver: " << SDL_GetError();
        }
        // held once more than the window holds it: destroying the window must not
        // unload the GL driver, or its leftovers show up as leaks with no name
        static const bool driverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
        (void)driverHeld;
        // The attributes must be set before the window and context are made, since SDL applies
        // them at creation.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("ui test", 0, 0, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context_ = window_ != nullptr ? SDL_GL_CreateContext(window_) : nullptr;
        if (context_ == nullptr) {
            GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        }
        GlContext::MarkCreated();
        Screen::SetSize(kWidth, kHeight);
    }
    // Runs after a skipped SetUp too, hence the null checks. The renderer goes first, while its
    // context still exists, then the context, then the window it belongs to.
    void TearDown() override {
        renderer_.reset();
        if (context_ != nullptr) {
            GlContext::MarkDestroyed();
            SDL_GL_DeleteContext(context_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        UiFixture::TearDown();
    }

    // Creates the renderer on the first call, when SetUp has made a context, and keeps it for
    // later calls. The viewport and clear colour set here stay changed afterwards.
    void Draw() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        UiDrawList list;
        UiBatcher::Build(list);
        if (!renderer_) {
            renderer_ = std::make_unique<UiGlRenderer>();
        }
        renderer_->Draw(list, kWidth, kHeight);
        drawCalls_ = renderer_->drawCalls();
        glFinish();
        pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        // Rows are packed without padding, 375 × 4 = 1500 bytes each, which is what the index in
        // At counts on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    // the pixel under a canvas point (bottom-up, like the canvas)
    std::array<int, 3> At(glm::vec2 canvas) const {
        const glm::vec2 p = Screen::CanvasToScreen(canvas);
        // Canvas (200, 1100) is pixel (100, 550), so i = (550 × 375 + 100) × 4 = 825400. The point
        // must lie inside the window, as the index is not checked.
        const size_t i = (static_cast<size_t>(p.y) * kWidth + static_cast<size_t>(p.x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // MakeElement places an element relative to the middle of its parent, so the canvas middle is
    // taken off: centre (200, 1100) becomes (-175, 433). Under another parent, {375, 667}
    // therefore means that parent's own middle.
    static Image* Solid(const std::string& name, GameObject* parent, glm::vec2 centre,
                        glm::vec2 size, Color color) {
        auto* image =
            MakeElement(name, parent, centre - glm::vec2(375, 667), size)->AddComponent<Image>();
        image->color = color;
        return image;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<UiGlRenderer> renderer_;
    std::vector<std::uint8_t> pixels_;
    int drawCalls_ = 0;
};

TEST_F(UiGlRendererTest, ColoursSlicesMasksAndGlyphsReachTheScreen) {
    GameObject* canvas = MakeCanvas();
    Solid("Back", canvas, {375, 667}, {750, 1334}, {0, 0, 1, 1});
    Solid("Red", canvas, {200, 1100}, {200, 100}, {1, 0, 0, 1});
    Image* faded = Solid("Faded", canvas, {550, 1100}, {200, 100}, {0, 1, 0, 1});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    // a 16 × 16 picture: yellow border 4 pixels wide, magenta middle
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
            const size_t i = static_cast<size_t>(y * 16 + x) * 4;
            rgba[i] = 255;
            rgba[i + 1] = edge ? 255 : 0;
            rgba[i + 2] = edge ? 0 : 255;
            rgba[i + 3] = 255;
        }
    }
    Texture picture(16, 16, rgba);
    // Without point filtering, yellow and magenta would blend where they meet and the exact colour
    // checks near the border could fail.
    picture.SetFilterMode(Texture::FilterMode::Point);
    auto sprite = Sprite::Create(&picture);
    // Matches the four yellow pixels on each side, so slicing keeps them as the frame and
    // stretches only the magenta part.
    sprite->border = {4, 4, 4, 4};
    Image* frame = Solid("Frame", canvas, {375, 800}, {400, 200}, Color::White());
    frame->sprite = sprite.get();
    frame->type = Image::Type::Sliced;

    GameObject* viewport = MakeElement("Viewport", canvas, {0, -100}, {200, 100});
    viewport->AddComponent<RectMask2D>();
    Solid("Clipped", viewport, {375, 667}, {600, 60}, {1, 1, 1, 1});  // centred in the viewport

    auto* label = MakeElement("Label", canvas, {0, -400}, {600, 160})->AddComponent<Text>();
    label->text = "WIDE";
    label->fontSize = 120;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {1, 1, 0, 1};

    Draw();
    EXPECT_EQ(At({375, 1300}), (std::array<int, 3>{0, 0, 255})) << "background";
    EXPECT_EQ(At({200, 1100}), (std::array<int, 3>{255, 0, 0}));
    // Alpha 0.5 mixes green over the blue background: 0.5 × 255 = 127.5 in both channels, so the
    // tolerance allows for rounding either way.
    const auto half = At({550, 1100});
    EXPECT_NEAR(half[1], 128, 2);
    EXPECT_NEAR(half[2], 127, 2);
    EXPECT_EQ(At({375, 800}), (std::array<int, 3>{255, 0, 255})) << "the slice's middle";
    // The frame covers 175 to 575 by 700 to 900, so this point is 3 units in and 2 up from its
    // lower left corner, inside the border of 4.
    EXPECT_EQ(At({178, 702}), (std::array<int, 3>{255, 255, 0})) << "its corner";
    EXPECT_EQ(At({371, 702}), (std::array<int, 3>{255, 255, 0})) << "its bottom edge";
    // The viewport covers 275 to 475 across, the white image 75 to 675. The point at x = 600 is
    // thus inside the image but outside the mask, and must show the background.
    EXPECT_EQ(At({375, 567}), (std::array<int, 3>{255, 255, 255})) << "inside the mask";
    EXPECT_EQ(At({600, 567}), (std::array<int, 3>{0, 0, 255})) << "clipped away";

    // the label: yellow glyph pixels inside its rectangle, background around it
    int lit = 0;
    // Steps through the label's rectangle in canvas units, so a pixel is counted about four times:
    // 500 hits stand for roughly 125 lit pixels.
    for (float x = 75; x < 675; x += 1.0f) {
        for (float y = 187; y < 347; y += 1.0f) {
            const auto p = At({x, y});
            // The low blue limit leaves out glyph edges that are blended with the background.
            lit += p[0] > 200 && p[1] > 200 && p[2] < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(At({40, 267}), (std::array<int, 3>{0, 0, 255}));
    EXPECT_LE(drawCalls_, 4);  // white, the picture, white again (clipped), the glyphs
}

TEST_F(UiGlRendererTest, TheRendererLeavesTheGlStateAsItFoundIt) {
    GameObject* canvas = MakeCanvas();
    Solid("Red", canvas, {375, 667}, {100, 100}, {1, 0, 0, 1});
    GameObject* viewport = MakeElement("Viewport", canvas, {0, 300}, {100, 100});
    viewport->AddComponent<RectMask2D>();
    Solid("Clipped", viewport, {375, 667}, {300, 50}, {0, 1, 0, 1});
    // Deliberately unusual state for a UI pass, so that a renderer which sets its own and forgets
    // to restore it is noticed.
    glScissor(3, 4, 50, 60);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glViewport(1, 2, 30, 40);
    Draw();
    EXPECT_EQ(At({375, 667}), (std::array<int, 3>{255, 0, 0}));
    glViewport(1, 2, 30, 40);  // Draw's own clear set it; the renderer must restore what it saw
    // Calls the renderer directly, because the fixture's Draw would set the viewport itself and
    // hide whether it was restored.
    UiDrawList list;
    UiBatcher::Build(list);
    renderer_->Draw(list, kWidth, kHeight);
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    EXPECT_EQ(view[2], 30);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 3);
    EXPECT_EQ(box[3], 60);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // GL keeps an error until it is asked for, so this also covers the earlier calls of the test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
