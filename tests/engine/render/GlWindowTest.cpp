// The window and the GL renderer in this very test program, run again under
// Xvfb by GlUnderXvfb. The GlWindowTest cases exist only in that run: the plain
// run has no display, and lists just the one that starts Xvfb.

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "support/WorldFixture.h"
#include "support/Xvfb.h"

namespace {

class PauseRecorder : public engine::Component {
public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

constexpr const char* kInsideXvfb = "VONDREL_GL_TESTS";

TEST(GlUnderXvfb, RunsTheWindowAndGlTestsInAWindow) {
    if (std::getenv(kInsideXvfb) != nullptr) {
        GTEST_SKIP() << "this is the run under Xvfb";
    }
    if (!testing_support::HaveXvfbRun()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    }
    // the GL driver keeps allocations past exit that are none of ours
    // GTEST_TOTAL_SHARDS=1: the child runs its filter whole, whichever shard this is
    const std::string env =
        std::string(kInsideXvfb) +
        "=1 ASAN_OPTIONS=detect_leaks=0 GTEST_TOTAL_SHARDS=1 GTEST_SHARD_INDEX=0";
    const std::string command = "/proc/" + std::to_string(::getpid()) +
                                "/exe --gtest_filter='GlWindowTest.*' --gtest_brief=1";
    const auto log = std::filesystem::temp_directory_path() /
                     ("gl_window_test_" + std::to_string(::getpid()) + ".log");
    std::string output;
    EXPECT_EQ(testing_support::RunUnderXvfb(env, command, log, &output), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 5 tests"), std::string::npos) << output;
    std::filesystem::remove(log);
}

struct Rgb {
    int r, g, b;
};

class GlWindowTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::LaunchOptions options;
        options.headless = false;
        window = engine::Window::Create(options);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(engine::GlContext::isAlive());
        renderer = std::make_unique<engine::GlRenderSystem>();
    }
    void TearDown() override {
        if (window == nullptr) {
            return;
        }
        WorldFixture::TearDown();  // objects (and their GL names) go while the context lives
        renderer.reset();
        window.reset();
        engine::RenderSettings::ResetToDefaults();
    }

    /// Renders a frame and reads the pixel at x, y (from the top).
    Rgb Draw(int x, int y) {
        renderer->Render();
        const engine::Png::Image shot = window->ReadPixels();
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                               static_cast<std::size_t>(x)) *
                              4u;
        return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
    }

    engine::Camera* AddCamera() {
        auto* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
        cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
        cam->backgroundColor = engine::Color(0, 0, 0, 1);
        return cam;
    }

    engine::MeshRenderer* AddQuad(engine::Material* m, const glm::vec3& at, float size) {
        auto* r = engine::GameObject::Create("Quad")->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Primitives::Get(engine::Primitives::Type::Quad);
        r->sharedMaterials = {m};
        r->transform()->SetPosition(at);
        r->transform()->localScale = glm::vec3(size);
        return r;
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderSystem> renderer;
};

template <class T>
bool RegisterUnderXvfb(const char* name, int line) {
    if (std::getenv(kInsideXvfb) != nullptr) {
        testing::RegisterTest("GlWindowTest", name, nullptr, nullptr, __FILE__, line,
                              []() -> GlWindowTest* { return new T(); });
    }
    return true;
}

#define GL_WINDOW_TEST(Name)                                                \
    class Name : public GlWindowTest {                                      \
    public:                                                                 \
        void TestBody() override;                                           \
    };                                                                      \
    const bool Name##Registered = RegisterUnderXvfb<Name>(#Name, __LINE__); \
    void Name::TestBody()

GL_WINDOW_TEST(OpensAtTheDefaultSizeAndLeavesGlAsTheUiExpects) {
    EXPECT_EQ(engine::Screen::width(), 450);
    EXPECT_EQ(engine::Screen::height(), 800);
    AddCamera();
    engine::Material red(engine::Shader::Find("Unlit"));
    red.SetColor("_BaseColor", engine::Color(1, 0, 0, 1));
    AddQuad(&red, {0, 0, 5}, 2.0f);
    const Rgb c = Draw(225, 400);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    const Rgb corner = Draw(2, 2);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint frontFace = 0, program = -1, viewport[4] = {};
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(frontFace, GL_CCW);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(viewport[2], 450);
    EXPECT_EQ(viewport[3], 800);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

GL_WINDOW_TEST(LightFacesTexturesBlendingAndGrading) {
    engine::Camera* cam = AddCamera();
    auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({0, 0, 0});  // shining along +z, onto faces that look at −z
    engine::RenderSettings::ambientLight = engine::Color(0, 0, 0, 1);

    // lit: a quad facing the camera (and the light) is bright, its back is culled
    engine::Material lit(engine::Shader::Find("Lit"));
    engine::MeshRenderer* quad = AddQuad(&lit, {0, 0, 5}, 2.0f);
    EXPECT_GT(Draw(225, 400).r, 240);
    quad->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Draw(225, 400).r, 0);
    quad->transform()->SetEulerAngles({0, 0, 0});
    sun->intensity = 0.5f;
    EXPECT_NEAR(Draw(225, 400).r, 128, 3);
    sun->intensity = 1.0f;

    // a 2 × 2 texture, point-sampled: red on top left, blue on bottom right
    engine::Texture tex(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255});
    tex.SetFilterMode(engine::Texture::FilterMode::Point);
    engine::Material textured(engine::Shader::Find("Unlit"));
    textured.SetTexture("_MainTex", &tex);
    quad->sharedMaterials = {&textured};
    const Rgb topLeft = Draw(175, 350);
    const Rgb bottomRight = Draw(275, 450);
    EXPECT_GT(topLeft.r, 240);
    EXPECT_LT(topLeft.b, 10);
    EXPECT_GT(bottomRight.b, 240);
    EXPECT_TRUE(tex.hasGlTexture());

    // a picture from a file: dropped from memory once uploaded, read again under a new context
    const auto picture = std::filesystem::temp_directory_path() /
                         ("gl_texture_file_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(engine::Png::WriteFile(picture, {2, 1, {0, 255, 0, 255, 0, 255, 0, 255}}, error))
        << error;
    auto fromFile = engine::Texture::FromFile(picture);
    fromFile->SetFilterMode(engine::Texture::FilterMode::Point);
    textured.SetTexture("_MainTex", fromFile.get());
    EXPECT_GT(Draw(225, 400).g, 240);
    EXPECT_FALSE(fromFile->holdsPixels()) << "the GL texture is the only copy";
    engine::GlContext::MarkDestroyed();  // as a lost context: every GL name made before is gone
    engine::GlContext::MarkCreated();
    EXPECT_GT(Draw(225, 400).g, 240);
    EXPECT_FALSE(fromFile->holdsPixels());
    std::filesystem::remove(picture);
    textured.SetTexture("_MainTex", &tex);

    // half-transparent white over the red quad, and additive green on top
    engine::Material redFlat(engine::Shader::Find("Unlit"));
    redFlat.SetColor("_BaseColor", engine::Color(1, 0, 0, 1));
    quad->sharedMaterials = {&redFlat};
    engine::Material glass(engine::Shader::Find("Unlit/Transparent"));
    glass.SetColor("_BaseColor", engine::Color(1, 1, 1, 0.5f));
    engine::MeshRenderer* front = AddQuad(&glass, {0, 0, 4}, 1.0f);
    const Rgb mixed = Draw(225, 400);
    EXPECT_GT(mixed.r, 250);
    EXPECT_NEAR(mixed.g, 128, 3);
    engine::Material glow(engine::Shader::Find("Unlit/Additive"));
    glow.SetColor("_BaseColor", engine::Color(0, 1, 0, 1));
    front->sharedMaterials = {&glow};
    const Rgb added = Draw(225, 400);
    EXPECT_GT(added.r, 250);
    EXPECT_GT(added.g, 250);
    EXPECT_LT(added.b, 5);

    // grey grading on the camera: the red turns grey, half as bright
    auto* volume = engine::GameObject::Create("Volume")->AddComponent<engine::PostProcessVolume>();
    volume->colorGrading.saturation = -100.0f;
    volume->colorGrading.brightness = -50.0f;
    EXPECT_GT(Draw(300, 300).r, 250);  // no layer on the camera yet
    cam->gameObject()->AddComponent<engine::PostProcessLayer>();
    const Rgb grey = Draw(300, 300);
    EXPECT_NEAR(grey.r, static_cast<int>(0.299f * 255 * 0.5f), 3);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

GL_WINDOW_TEST(AModelsMeshLivesInGlOnceUploadedAndIsReadBackFromItsFile) {
    const engine::Model* model = engine::Resources::Load<engine::Model>("Models/Pickups/JumpBoard");
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(model->meshes().empty());
    engine::Mesh& mesh = *model->meshes().front();
    const std::vector<engine::Mesh::Vertex> before = mesh.vertices();
    const std::vector<std::uint32_t> indices = mesh.indices();
    ASSERT_FALSE(before.empty());
    EXPECT_NE(mesh.GlVertexArray(), 0u);
    EXPECT_FALSE(mesh.holdsData()) << "the GL buffers are the only copy";
    EXPECT_EQ(mesh.triangleCount(), indices.size() / 3);
    EXPECT_EQ(mesh.indices(), indices) << "read back from the file as it was";
    EXPECT_EQ(mesh.vertices().back().position, before.back().position);
    engine::GlContext::MarkDestroyed();  // as a lost context
    engine::GlContext::MarkCreated();
    EXPECT_NE(mesh.GlVertexArray(), 0u);
    EXPECT_FALSE(mesh.holdsData());

    // a source that cannot give the data again: the mesh draws nothing, never past its buffers
    engine::Mesh lost;
    lost.SetData(before, indices);
    lost.SetSource([](auto&, auto&) { return false; });
    EXPECT_NE(lost.GlVertexArray(), 0u);
    engine::Debug::SetQuiet(true);
    EXPECT_EQ(lost.vertices().size(), 1u);
    engine::Debug::SetQuiet(false);
    EXPECT_EQ(lost.indices(), std::vector<std::uint32_t>(indices.size(), 0u));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

GL_WINDOW_TEST(WindowEventsReachInputAndTheApplication) {
    // what the X server says about the new window (the pointer entering it) first
    for (int i = 0; i < 10; ++i) {
        window->PollEvents();
        SDL_Delay(10);
    }
    engine::Input::BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;  // window points from the top
    Push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    Push(e);
    window->PollEvents();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    // pixels from the bottom (800 − 50 at the default size; a loaded X server may
    // have settled the window a little smaller before the events came)
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(100, h - 50));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));

    engine::Input::BeginFrame();
    e = {};
    e.type = SDL_FINGERDOWN;  // a finger down while the mouse holds changes nothing…
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    e.type = SDL_FINGERUP;
    Push(e);
    window->PollEvents();
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));  // …but lifting it ends the touch
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(0.5f * w, 0.75f * h));

    // focus lost and minimised are one pause; it ends when both are over
    auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED}) {
        e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        Push(e);
    }
    window->PollEvents();
    RunFrames(1);  // the main loop hands pauses to the components
    EXPECT_EQ(recorder->seen, (std::vector<bool>{true, false}));

    e = {};
    e.type = SDL_QUIT;
    Push(e);
    window->PollEvents();
    EXPECT_TRUE(engine::Application::isQuitting());
}

GL_WINDOW_TEST(AMinimisedWindowDrawsAndPresentsNothing) {
    const auto send = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        Push(e);
    };
    window->EndFrame();
    const std::int64_t shown = window->framesPresented();
    EXPECT_GT(shown, 0);
    send(SDL_WINDOWEVENT_MINIMIZED);
    window->PollEvents();
    EXPECT_TRUE(window->minimised());
    EXPECT_TRUE(engine::Application::isDrawingSuspended());
    window->EndFrame();
    window->EndFrame();
    EXPECT_EQ(window->framesPresented(), shown);
    send(SDL_WINDOWEVENT_RESTORED);
    window->PollEvents();
    EXPECT_FALSE(engine::Application::isDrawingSuspended());
    window->EndFrame();
    EXPECT_EQ(window->framesPresented(), shown + 1);
}

}  // namespace
