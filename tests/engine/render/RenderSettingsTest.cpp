/*
 * Checks where rendering settings come from: scene files fill the static RenderSettings, and
 * camera and volume components decide whether colour grading is in force. The scene test writes
 * its own asset files, loads them in turn and reads the static fields after each load. The grading
 * test switches the layer and the volume on and off and asks for the active grading each time,
 * where null means that there is none.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessVolume.h"
#include "support/TempAssets.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;
using engine::RenderSettings;

class RenderSettingsTest : public testing_support::WorldFixture {
protected:
    // The settings are static and outlive the world, so they are put back here to keep one test's
    // fog or colours out of the next.
    void TearDown() override {
        RenderSettings::ResetToDefaults();
        WorldFixture::TearDown();
    }
};

TEST_F(RenderSettingsTest, EverySceneStartsFromTheDefaultsAndAppliesItsOwn) {
    testing_support::TempAssets assets("settings_test");
    assets.Write("Scenes/Foggy.json", R"({"settings": {"fog": true, "fogColor": "#C8D8E8",
        "fogDensity": 0.02, "ambientLight": [0.1, 0.2, 0.3], "skyTopColor": "#000000",
        "gravity": [0, -9.81, 0]}, "objects": []})");
    assets.Write("Scenes/Plain.json", R"({"settings": {}, "objects": []})");
    assets.Write("Scenes/Odd.json", R"({"settings": {"fogDensity": "thick"}, "objects": []})");

    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/Foggy"));
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, Color::FromBytes(0xC8, 0xD8, 0xE8));
    EXPECT_EQ(RenderSettings::fogDensity, 0.02f);
    // The file gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(RenderSettings::skyTopColor, Color::Black());

    RenderSettings::fogDensity = 0.5f;  // the game may change them
    // The plain scene names no setting, so both the fog of the scene before and the 0.5 written by
    // hand have to give way to the defaults.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/Plain"));
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogDensity, 0.01f);

    // Apply reports a value of the wrong type in its returned text, which must name the key at
    // fault.
    EXPECT_NE(RenderSettings::Apply({{"fogDensity", "thick"}}).find("fogDensity"),
              std::string::npos);
    engine::Debug::SetQuiet(true);
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/Odd"));  // a warning, not a failure
    engine::Debug::SetQuiet(false);
}

TEST_F(RenderSettingsTest, GradingAppliesOnlyWithAnEnabledLayerAndVolume) {
    auto* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    auto* volume = engine::GameObject::Create("Volume")->AddComponent<engine::PostProcessVolume>();
    volume->colorGrading.saturation = -100.0f;
    volume->colorGrading.brightness = -45.0f;
    EXPECT_EQ(engine::PostProcessLayer::ActiveGrading(*cam), nullptr);  // no layer
    auto* layer = cam->gameObject()->AddComponent<engine::PostProcessLayer>();
    const engine::ColorGrading* g = engine::PostProcessLayer::ActiveGrading(*cam);
    ASSERT_NE(g, nullptr);
    // Factors are 1 plus the setting divided by 100: a saturation of -100 gives 0, and a
    // brightness of -45 gives 0.55.
    EXPECT_FLOAT_EQ(g->SaturationFactor(), 0.0f);
    EXPECT_FLOAT_EQ(g->BrightnessFactor(), 0.55f);
    layer->SetEnabled(false);
    EXPECT_EQ(engine::PostProcessLayer::ActiveGrading(*cam), nullptr);
    // The layer is switched on again before the volume goes off, so the next null can only come
    // from the volume.
    layer->SetEnabled(true);
    volume->SetEnabled(false);
    EXPECT_EQ(engine::PostProcessLayer::ActiveGrading(*cam), nullptr);
    volume->SetEnabled(true);
    volume->colorGrading = {};  // neutral grading costs nothing either
    EXPECT_EQ(engine::PostProcessLayer::ActiveGrading(*cam), nullptr);
    volume->colorGrading.saturation = 300.0f;  // out of range is clamped
    // The 300 is limited to 100 before it becomes a factor, giving 1 + 1 = 2 and not 4.
    EXPECT_FLOAT_EQ(engine::PostProcessLayer::ActiveGrading(*cam)->SaturationFactor(), 2.0f);
}

}  // namespace
