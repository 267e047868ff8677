// The backdrop content as the game ships it: the ride scene builds every
// theme's road, scenery, weather and curved world from its own templates, the
// scenery models stand upright whatever turn the builder gives their pieces,
// and the road pieces catch the steering ray and whatever falls on them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "ride/session/InGameManager.h"
#include "ride/stage/BackgroundManager.h"
#include "ride/stage/StageObjectController.h"
#include "support/StageAssets.h"
#include "support/TempStore.h"
#include "support/WorldFixture.h"

namespace {

using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

// Loads the ride scene once per theme with a small stage written for it, lets one frame build the
// ride, and then reads the result from the managers, the shared material and the physics world. A
// second test leaves the scene out and instantiates each theme's road piece alone, to probe it
// with rays and falling crates. Both need the engine's subsystems, which the fixture starts after
// its stage assets and temporary store exist and stops before those go. The theme's enum value
// doubles as the index into the tables of expected values.
constexpr Theme kThemes[] = {Theme::WheatField, Theme::Jungle, Theme::Railroad, Theme::Lava,
                             Theme::Snow};

class BackdropContentTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        assets = std::make_unique<ride_test::StageAssets>();
        store = std::make_unique<testing_support::TempStore>();
        engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
    }
    // Undoes SetUp in reverse: the objects go while the subsystems still run, and the store and
    // the assets are released last, when nothing is left that could use them.
    void TearDown() override {
        engine::World::Get().DestroyAll();
        engine::Application::StopSubsystems();
        WorldFixture::TearDown();
        store.reset();
        assets.reset();
    }

    /// Every descendant named "Model" (the node that holds a scenery model).
    static void Models(engine::Transform* t, std::vector<engine::Transform*>& out) {
        for (engine::Transform* child : t->children()) {
            if (child->gameObject()->name() == "Model") {
                out.push_back(child);
            }
            // The search goes on below a match as well, so a model nested in another one would
            // also be counted.
            Models(child, out);
        }
    }
    // Compares the world rotation with the identity. A quaternion and its negative are the same
    // turn, hence the inner abs; the tolerance of 1e-4 on the dot product lets through a tilt of
    // about 1.6 degrees.
    static bool Upright(const engine::Transform* t) {
        return std::abs(std::abs(glm::dot(t->rotation(), glm::quat(1, 0, 0, 0))) - 1.0f) < 1e-4f;
    }

    std::unique_ptr<ride_test::StageAssets> assets;
    std::unique_ptr<testing_support::TempStore> store;
};

TEST_F(BackdropContentTest, TheRideSceneBuildsEveryThemeFromItsOwnTemplates) {
    for (const Theme theme : kThemes) {
        assets->WriteStage(StageObjectController::StageObjectPath(theme, Difficulty::Normal, 7),
                           42.0f, 800.0f);
    }
    // How many effects play, indexed by theme: three in Jungle, one in Lava, two in Snow. Which
    // ones they are is checked in BackgroundManagerTest.
    const int weatherPlaying[] = {0, 3, 0, 1, 2};
    for (const Theme theme : kThemes) {
        const int t = static_cast<int>(theme);
        SCOPED_TRACE("theme " + std::to_string(t));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/InGameScene"));
        InGameManager* session = InGameManager::Instance();
        ASSERT_NE(session, nullptr);
        // The test's stage has to be chosen between the scene load and the first frame, because
        // that frame builds the ride from these fields.
        session->isTest = true;
        session->testTheme = theme;
        session->testDifficulty = Difficulty::Normal;
        session->testStageIndex = 7;
        RunFrames(1);

        BackgroundManager* background = BackgroundManager::Instance();
        ASSERT_NE(background, nullptr);
        ASSERT_NE(background->StageObject(), nullptr);
        EXPECT_FLOAT_EQ(session->stageLength, 800.0f);
        // The length must match exactly, but the clock gets a margin, since the frame already run
        // may have taken its tick.
        EXPECT_NEAR(session->remainGameTime, 42.0f, 0.1f);
        if (theme == Theme::Lava) {
            EXPECT_TRUE(background->roadList.empty());
            EXPECT_FALSE(background->LavaRoadList().empty());
        } else {
            EXPECT_EQ(background->roadList.size(), 30u);
        }
        ASSERT_EQ(background->themePropList.size(), 8u);

        // every scenery model stands as it was built, however its piece was turned
        std::vector<engine::Transform*> models;
        for (engine::Transform* prop : background->themePropList) {
            Models(prop, models);
        }
        // Eight props give 8 models, or 24 in Railroad, where each prop also carries two hung
        // pieces.
        const size_t perProp = theme == Theme::Railroad ? 3u : 1u;  // + canyon and sea
        EXPECT_EQ(models.size(), 8u * perProp);
        for (const engine::Transform* model : models) {
            EXPECT_TRUE(Upright(model)) << model->path();
        }

        int playing = 0;
        for (engine::ParticleSystem* fx :
             {background->rainFx, background->rainFogFx, background->rippleFx,
              background->lavaFogFx, background->snowFx, background->snowFogFx}) {
            ASSERT_NE(fx, nullptr);
            playing += fx->isPlaying() ? 1 : 0;
        }
        EXPECT_EQ(playing, weatherPlaying[t]);

        // The values are read back from the loaded material itself, so this holds only while the
        // builder writes to the shared material and not to a copy.
        const auto* shared = engine::Resources::Load<engine::Material>("Materials/Track/Vondrel");
        EXPECT_FLOAT_EQ(shared->GetFloat("_QOffset"),
                        Constants::curvedShaderXValue[static_cast<size_t>(t)]);
        EXPECT_FLOAT_EQ(shared->GetFloat("_yOffset"),
                        Constants::curvedShaderYValue[static_cast<size_t>(t)]);

        // a finger low on the screen finds the steering surface at the road's height
        engine::Camera* camera = background->mainCam;
        ASSERT_NE(camera, nullptr);
        // On a screen of 1000 by 2000 this is the point (800, 400), with y counted from the bottom
        // edge.
        const glm::vec2 finger(static_cast<float>(engine::Screen::width()) * 0.8f,
                               static_cast<float>(engine::Screen::height()) * 0.2f);
        const auto hit = engine::Physics::RaycastLayer(camera->ScreenPointToRay(finger), 100.0f,
                                                       Constants::staticBackgroundLayerName);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, 0.0f, 0.11f);
    }
}

TEST_F(BackdropContentTest, RoadPiecesCarryWhatFallsOnThemAndTheSteeringRayEverywhere) {
    for (const Theme theme : kThemes) {
        const std::string name = Constants::themePathStr[static_cast<size_t>(theme)];
        SCOPED_TRACE(name);
        const auto* road =
            engine::Resources::Load<engine::Prefab>("Prefab/Background/" + name + "/Road");
        ASSERT_NE(road, nullptr);
        engine::GameObject* piece = engine::Instantiate(road);
        ASSERT_NE(piece, nullptr);
        RunFrames(1);
        // A piece reaches from its origin forward by this length. The rays go down at 0.2, at the
        // middle and at 0.2 before the end, so for length 10 at z = 0.2, 5 and 9.8, and up to 60
        // units to either side.
        const float length = theme == Theme::Lava ? 20.0f : 10.0f;
        for (const float x : {-60.0f, -4.5f, 0.0f, 4.5f, 13.0f, 60.0f}) {
            for (const float z : {0.2f, length / 2, length - 0.2f}) {
                const auto hit =
                    engine::Physics::RaycastLayer(glm::vec3(x, 20, z), glm::vec3(0, -1, 0), 100.0f,
                                                  Constants::staticBackgroundLayerName);
                ASSERT_TRUE(hit.has_value()) << x << ", " << z;
                EXPECT_NEAR(hit->point.y, 0.0f, 0.03f);  // within the physics margin
            }
        }
        // a crate knocked onto the road and one thrown off it come to rest on the floor
        std::vector<engine::GameObject*> crates;
        for (const float x : {2.0f, 30.0f}) {
            engine::GameObject* crate = engine::GameObject::Create("Crate");
            // The crate starts with its centre at height 3 and must end at 0.5, half the height of
            // a unit box, so its underside lies on the floor at 0.
            crate->transform()->localPosition = glm::vec3(x, 3, length / 2);
            crate->AddComponent<engine::Rigidbody>()->mass = 20;
            crate->AddComponent<engine::BoxCollider>();
            crates.push_back(crate);
        }
        RunFrames(120);
        for (engine::GameObject* crate : crates) {
            EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
            engine::GameObject::Destroy(crate);
        }
        engine::GameObject::Destroy(piece);
        // The next theme's piece is built at the same place. A frame after the destroys keeps
        // leftovers of this one from answering its rays.
        RunFrames(1);
    }
}

}  // namespace
