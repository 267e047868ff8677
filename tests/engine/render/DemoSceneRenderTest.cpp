// Renders the demo scene in a real window under Xvfb and looks at the pixels.

#include <gtest/gtest.h>
#include <algorithm>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"
#include "support/Xvfb.h"

namespace {

struct Rgb {
    int r, g, b;
};

class DemoSceneRenderTest : public testing_support::WorldFixture {
protected:
    Rgb At(int x, int yFromTop) const {
        const std::size_t i =
            (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(shot.width) +
             static_cast<std::size_t>(x)) *
            4u;
        return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
    }
    /// Where an object of the scene stands on the screenshot, from the scene's own camera.
    glm::ivec2 ScreenPosition(const char* object) const {
        const engine::GameObject* go = engine::GameObject::Find(object);
        EXPECT_NE(go, nullptr) << object;
        const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(go->transform()->position());
        return {static_cast<int>(p.x), shot.height - 1 - static_cast<int>(p.y)};
    }

    engine::Png::Image shot;
};

TEST_F(DemoSceneRenderTest, TheDemoSceneDrawsLitFoggedAndInPlace) {
    if (!testing_support::HaveXvfbRun()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    }
    const auto dir =
        std::filesystem::temp_directory_path() / ("demo_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto png = dir / "demo.png";
    // the GL driver keeps allocations past exit that are none of ours
    const std::string env = "ASAN_OPTIONS=detect_leaks=0 VONDREL_ASSETS='" VONDREL_ASSETS_DIR "'";
    const std::string command = "'" VONDREL_BINARY "' --scene Scenes/DemoScene --screenshot '" +
                                png.string() + "' --at-frame 30 --seed 7 --data-dir '" +
                                (dir / "data").string() + "'";
    std::string log;
    ASSERT_EQ(testing_support::RunUnderXvfb(env, command, dir / "log.txt", &log), 0) << log;
    std::string error;
    ASSERT_TRUE(engine::Png::ReadFile(png, shot, error)) << error;
    ASSERT_EQ(shot.width, 450);
    ASSERT_EQ(shot.height, 800);

    // not blank: sky gradient, lit faces, fog and particles give many colours
    std::set<int> colours;
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
        colours.insert(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 500u);

    // the same scene loaded here, headless, tells where things should be
    engine::Screen::SetSize(450, 800);
    engine::Resources::SetRoot(VONDREL_ASSETS_DIR);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/DemoScene"));
    ASSERT_NE(engine::Camera::main(), nullptr);

    // at the horizon, sky and far road melt into the fog colour
    const engine::Color fog = engine::RenderSettings::fogColor;
    const Rgb want{static_cast<int>(fog.r * 255 + 0.5f), static_cast<int>(fog.g * 255 + 0.5f),
                   static_cast<int>(fog.b * 255 + 0.5f)};
    const glm::vec3 horizon = engine::Camera::main()->WorldToScreenPoint(
        engine::Camera::main()->transform()->position() + glm::vec3(0, 0, 1000));
    const int horizonRow = shot.height - 1 - static_cast<int>(horizon.y);
    for (int x : {30, 110, 340, 420}) {
        // the median of a few pixels: a falling snowflake may cross one of them
        std::vector<Rgb> near;
        for (int dx = -3; dx <= 3; ++dx) {
            near.push_back(At(x + dx, horizonRow));
        }
        std::sort(near.begin(), near.end(),
                  [](const Rgb& a, const Rgb& b) { return a.r + a.g + a.b < b.r + b.g + b.b; });
        const Rgb c = near[near.size() / 2];
        EXPECT_NEAR(c.r, want.r, 10) << "x " << x << " row " << horizonRow;
        EXPECT_NEAR(c.g, want.g, 10) << "x " << x;
        EXPECT_NEAR(c.b, want.b, 10) << "x " << x;
    }
    // the far edge of the grass, where it leaves the sky, is mostly fog; the near grass is green
    const auto away = [&](const Rgb& c) {
        return std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b);
    };
    int edge = horizonRow;
    while (edge < 500 && away(At(420, edge)) <= 6) {
        ++edge;
    }
    ASSERT_LT(edge, 500) << "no ground below the horizon";
    const Rgb farGrass = At(420, edge + 2);
    const Rgb nearGrass = At(10, 450);
    EXPECT_GT(nearGrass.g, nearGrass.r + 40);
    EXPECT_LT(away(farGrass), away(nearGrass) / 2) << "row " << edge;
    // higher up the sky turns to its top colour
    const Rgb high = At(225, 5);
    EXPECT_LT(high.r, want.r - 40);

    // objects where the camera puts them: +x on the right, lit in their own colours
    const glm::ivec2 red = ScreenPosition("Props/RedBall");
    const glm::ivec2 blue = ScreenPosition("Props/BlueColumn");
    EXPECT_GT(red.x, shot.width / 2);
    EXPECT_LT(blue.x, shot.width / 2);
    const Rgb r = At(red.x, red.y);
    EXPECT_GT(r.r, 150);
    EXPECT_LT(r.g, 90);
    EXPECT_LT(r.b, 90);
    const Rgb b = At(blue.x, blue.y);
    EXPECT_GT(b.b, 110);
    EXPECT_GT(b.b, b.r + 60);
    EXPECT_GT(b.b, b.g + 20);
    // the road near the camera is its own grey, hardly fogged
    const Rgb road = At(120, 760);
    EXPECT_NEAR(road.r, 0x4A, 25);
    EXPECT_NEAR(road.b, 0x57, 25);
    EXPECT_LT(std::abs(road.r - road.g), 12);

    // the UI panel over the sky: the button green where it stands, and each label's
    // rectangle holding white glyph pixels over the panel's blue
    const auto pixelRect = [&](const char* object) {
        const engine::GameObject* go = engine::GameObject::Find(object);
        EXPECT_NE(go, nullptr) << object;
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->canvasRect();
        const glm::vec2 lo = engine::Screen::CanvasToScreen(r.min);
        const glm::vec2 hi = engine::Screen::CanvasToScreen(r.max());
        // x0, y0 (from the top), x1, y1
        return glm::ivec4(static_cast<int>(lo.x), shot.height - static_cast<int>(hi.y),
                          static_cast<int>(hi.x), shot.height - static_cast<int>(lo.y));
    };
    const glm::ivec4 button = pixelRect("Canvas/Panel/PlayButton");
    for (const float fx : {0.12f, 0.88f}) {  // beside its label
        const Rgb c = At(button.x + static_cast<int>(fx * static_cast<float>(button.z - button.x)),
                         (button.y + button.w) / 2);
        EXPECT_GT(c.g, c.r + 50) << "button at " << fx;
        EXPECT_GT(c.g, c.b + 50) << "button at " << fx;
    }
    for (const char* text :
         {"Canvas/Panel/English", "Canvas/Panel/Korean", "Canvas/Panel/Japanese",
          "Canvas/Panel/Thai", "Canvas/Panel/Hindi", "Canvas/Panel/PlayButton/Label"}) {
        const glm::ivec4 r = pixelRect(text);
        int glyph = 0;
        int panel = 0;
        for (int y = r.y; y < r.w; ++y) {
            for (int x = r.x; x < r.z; ++x) {
                const Rgb c = At(x, y);
                glyph += c.r > 215 && c.g > 215 && c.b > 215 ? 1 : 0;
                panel += c.b > c.r + 40 ? 1 : 0;
            }
        }
        EXPECT_GT(glyph, 40) << text << " draws no glyphs";
        if (std::string(text).find("PlayButton") == std::string::npos) {
            EXPECT_GT(panel, glyph) << text << ": the panel shows between the letters";
        }
    }
    std::filesystem::remove_all(dir);

    // the whole scene in a handful of draw calls: 91 road, grass and dash boxes share
    // four materials and one mesh
    engine::NullRenderSystem counter;
    counter.Render();
    const engine::RenderStats& stats = engine::RenderSystem::lastFrameStats();
    EXPECT_LE(stats.drawCalls, 16) << stats.triangles << " triangles";
    EXPECT_GT(stats.visibleRenderers, 60);
}

}  // namespace
