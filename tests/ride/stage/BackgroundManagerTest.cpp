// The stage builder with small templates of the test's own: where the road and
// the props are laid, how they circulate ahead of the camera, the lava road,
// the end point, the numbers handed to the session, the curved world, the
// weather and the lighting of each theme.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "ride/session/InGameManager.h"
#include "ride/stage/BackgroundLightingController.h"
#include "ride/stage/BackgroundManager.h"
#include "ride/stage/StageObjectController.h"
#include "support/StageAssets.h"
#include "support/WorldFixture.h"

namespace {

using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;
using nlohmann::json;

// Builds stages from tiny templates and compares the exact positions, materials and effects that
// the stage builder leaves behind. The fixture writes the templates, then a camera and a manager
// that refers to both; a test writes a stage, has the manager generate it, and moves the camera to
// make the road and the props circulate. Tests that need several themes make a new manager for
// each, while the camera and the loaded materials stay shared. Positions are whole numbers at each
// comparison of lists, so they can be compared without a tolerance.
constexpr float kDt = 1.0f / 64.0f;

class BackgroundTest : public testing_support::WorldFixture {
protected:
    // The order matters: MakeBackground loads the templates by path and takes the camera, so both
    // have to exist before it is called.
    void SetUp() override {
        WorldFixture::SetUp();
        assets.Write("Test/Road", Drawn("Road", "Test/Materials/Road"));
        assets.Write("Test/Prop", Drawn("Prop", "Test/Materials/Prop"));
        assets.Write("Test/Canyon", {{"name", "Canyon"}});
        assets.Write("Test/Sea", {{"name", "Sea"}});
        assets.Write("Test/EndPoint", {{"name", "EndPoint"}});
        // The segment's own EndPoint marks its length of 950. With the front margin of 50 the
        // segments therefore end at 1000, the number the lava road test starts its run-out from.
        assets.Write("Test/Segment", {{"name", "Segment"},
                                      {"children",
                                       {{{"name", "EndPoint"}, {"position", {0, 0, 950}}},
                                        Drawn("Star", "Test/Materials/Pickup"),
                                        {{"name", "BoostCharger"}}}}});
        // One material for each kind of drawn thing, so that the curved world test can tell
        // whether road, props and pickups were all reached.
        for (const char* material : {"Road", "Prop", "Pickup"}) {
            assets.WriteFile(std::string("Test/Materials/") + material + ".mat",
                             R"({"shader": "Lit"})");
        }
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->transform()->localPosition = glm::vec3(0, 5, -10);
        background = MakeBackground();
    }

    /// A manager with the test's road, props, hung pieces, end point and camera.
    BackgroundManager* MakeBackground() {
        // May be called many times in a test: each call gives a separate manager with lists of its
        // own, but they share the loaded templates and the one camera.
        auto* manager = engine::GameObject::Create("Background")->AddComponent<BackgroundManager>();
        auto* road = engine::Resources::Load<engine::Prefab>("Test/Road");
        manager->roadObj.assign(UserConfig::themeCount, road);
        auto* prop = engine::Resources::Load<engine::Prefab>("Test/Prop");
        // Both entries of each list are the same prop, so the random pick cannot change the
        // outcome of tests that only look at positions.
        for (auto* list :
             {&manager->wheatFieldPropObj, &manager->junglePropObj, &manager->railroadPropObj,
              &manager->lavaPropObj, &manager->snowPropObj}) {
            list->assign(2, prop);
        }
        manager->railroadCanyonObj = engine::Resources::Load<engine::Prefab>("Test/Canyon");
        manager->railroadSeaObj = engine::Resources::Load<engine::Prefab>("Test/Sea");
        manager->endPointObj = engine::Resources::Load<engine::Prefab>("Test/EndPoint");
        manager->mainCam = camera;
        return manager;
    }

    // The JSON of a template with one box renderer. It names a material, which gives the curved
    // world values something to be written to.
    static json Drawn(const char* name, const char* material) {
        return {{"name", name},
                {"components",
                 {{{"class", "MeshRenderer"}, {"mesh", "Box"}, {"materials", {material}}}}}};
    }

    /// Stage 0 of the theme at Easy: front margin 50 and segments of 950 units each.
    void WriteStage(Theme theme, float gameTime, float stageLength, int segments) {
        // Segments are given as a list of template paths, the same one repeated; 0 segments makes
        // an empty list.
        assets.WriteStage(
            StageObjectController::StageObjectPath(theme, Difficulty::Easy, 0), gameTime,
            stageLength, 50.0f,
            json(std::vector<std::string>(static_cast<size_t>(segments), "Test/Segment")));
    }
    // The stage template must be written before GenerateBackground, which looks it up by theme,
    // difficulty and index.
    void Build(Theme theme, float stageLength = 1000.0f, int segments = 0) {
        WriteStage(theme, 60.0f, stageLength, segments);
        background->GenerateBackground(theme, Difficulty::Easy, 0);
    }

    // Keeps the order of the list, so comparing with Steps checks the order of the pieces as well
    // as their places.
    static std::vector<float> Zs(const std::vector<engine::Transform*>& list) {
        std::vector<float> zs;
        for (const engine::Transform* t : list) {
            zs.push_back(t->position().z);
        }
        return zs;
    }
    // Steps(-60, 60, 8) gives −60, 0, 60 and so on up to 360.
    static std::vector<float> Steps(float first, float step, int count) {
        std::vector<float> zs;
        for (int i = 0; i < count; ++i) {
            zs.push_back(first + step * static_cast<float>(i));
        }
        return zs;
    }
    void CameraAt(float z) { camera->transform()->localPosition.Set(2, z); }
    // A short fixed frame time. The circulation moves by frame count and camera position, so the
    // tests count frames and not seconds.
    static void Run(int frames) { RunFrames(frames, kDt); }

    ride_test::StageAssets assets;
    engine::Camera* camera = nullptr;
    BackgroundManager* background = nullptr;
};

// The road covers z = 0 to 300 with pieces of 10. The props run from −60 to 360, so one of them
// stands behind the start.
TEST_F(BackgroundTest, ThirtyRoadPiecesAndEightPropsLieAheadOfTheStart) {
    Build(Theme::WheatField);
    EXPECT_EQ(Zs(background->roadList), Steps(0, 10, 30));
    EXPECT_EQ(Zs(background->themePropList), Steps(-60, 60, 8));
    for (const engine::Transform* piece : background->roadList) {
        EXPECT_EQ(piece->parent(), background->transform());
        EXPECT_FLOAT_EQ(piece->position().x, 0.0f);
        EXPECT_FLOAT_EQ(piece->position().y, 0.0f);
    }
    EXPECT_TRUE(background->LavaRoadList().empty());
}

TEST_F(BackgroundTest, APieceEightyUnitsBehindTheCameraMovesToTheFrontOnePerFrame) {
    Build(Theme::WheatField);
    CameraAt(80.0f);  // piece 0 is exactly 80 behind: not yet
    // No road piece moves, but the prop at −60 is already 140 behind the camera and goes to 420
    // during these frames. That leaves only the prop at 0 for the next step.
    Run(3);
    EXPECT_EQ(Zs(background->roadList), Steps(0, 10, 30));
    CameraAt(80.01f);
    // The limit is now 0.01, so the piece at 0 goes to 300, one step past the last one at 290, and
    // from the front of the list to its back.
    Run(1);
    EXPECT_EQ(Zs(background->roadList), Steps(10, 10, 30));
    EXPECT_EQ(Zs(background->themePropList), Steps(60, 60, 8));  // −60 and 0 fell behind 0.01

    // a big jump: pieces 10 .. 110 are behind z = 120, and move one a frame
    CameraAt(200.0f);
    Run(1);
    EXPECT_EQ(Zs(background->roadList), Steps(20, 10, 30));
    Run(5);
    EXPECT_EQ(Zs(background->roadList), Steps(70, 10, 30));
    // Five pieces are still behind the limit, 70 to 110, and take five frames. The other 15 frames
    // show that the circulation stops there.
    Run(20);
    EXPECT_EQ(Zs(background->roadList), Steps(120, 10, 30));  // 120 is not below 120
    // props at −60, 0, 60 fell behind 120 and went to 420, 480, 540
    EXPECT_EQ(Zs(background->themePropList), Steps(120, 60, 8));
}

TEST_F(BackgroundTest, TheLavaRoadLiesBeforeAndAfterTheSegmentsAndStaysThere) {
    // front margin 50, one segment of 950: the segments end at 1000; stage length 1100
    Build(Theme::Lava, 1100.0f, 1);
    ASSERT_FLOAT_EQ(background->StageObject()->GamePropEndDist(), 1000.0f);
    // The run-up goes back from the front margin in steps of 20: 50 − 20 = 30, then 10, then −10,
    // the first one that starts before 0.
    std::vector<float> expected = {30, 10, -10};
    // The run-out reaches 200 past the stage length: from 1000 to 1300 in steps of 20 makes 15
    // pieces, the last starting at 1280.
    for (const float z : Steps(1000, 20, 15)) {
        expected.push_back(z);
    }
    EXPECT_EQ(Zs(background->LavaRoadList()), expected);
    EXPECT_TRUE(background->roadList.empty());
    CameraAt(2000.0f);
    // Each frame moves one prop by the whole row, so after five frames the first remaining one is
    // at −60 + 5 × 60 = 240.
    Run(5);
    EXPECT_EQ(Zs(background->LavaRoadList()), expected);
    EXPECT_EQ(Zs(background->themePropList), Steps(-60 + 5 * 60, 60, 8)) << "props still circulate";
}

// The run-up ends with the first piece that starts below 0. A piece exactly at 0 is not enough, so
// margin 40 gives 20, 0 and −20, while margin 59 stops at −1. The number of pieces is the margin
// divided by 20, rounded down, plus one.
TEST_F(BackgroundTest, TheLavaRunUpCoversTheFrontMarginWhateverItsLength) {
    struct Case {
        float frontMargin;
        std::vector<float> runUp;
    };
    const Case cases[] = {
        {0, {-20}}, {40, {20, 0, -20}}, {59, {39, 19, -1}}, {60, {40, 20, 0, -20}}};
    int stageIndex = 0;
    for (const Case& c : cases) {
        // no segments: the run-out starts at the front margin and runs 200 past the length
        ++stageIndex;
        assets.WriteStage(
            StageObjectController::StageObjectPath(Theme::Lava, Difficulty::Easy, stageIndex), 60,
            500, c.frontMargin);
        BackgroundManager* manager = MakeBackground();
        manager->GenerateBackground(Theme::Lava, Difficulty::Easy, stageIndex);
        std::vector<float> expected = c.runUp;
        // The cast rounds down: margin 59 leaves 641 units, which is 32 pieces and not 33.
        const int runOut = static_cast<int>((500 - c.frontMargin + 200) / 20);
        for (const float z : Steps(c.frontMargin, 20, runOut)) {
            expected.push_back(z);
        }
        EXPECT_EQ(Zs(manager->LavaRoadList()), expected) << "front margin " << c.frontMargin;
    }
}

TEST_F(BackgroundTest, TheSessionGetsTheStagesNumbersAndTheEndPointStandsAtItsLength) {
    // The session has to exist before the stage is generated, because the builder hands it the
    // clock and the length while generating.
    auto* session = engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    WriteStage(Theme::Snow, 47.5f, 1234.0f, 1);
    background->GenerateBackground(Theme::Snow, Difficulty::Easy, 0);
    EXPECT_FLOAT_EQ(session->remainGameTime, 47.5f);
    EXPECT_FLOAT_EQ(session->stageLength, 1234.0f);
    EXPECT_FLOAT_EQ(background->frontMargin, 50.0f);
    EXPECT_FLOAT_EQ(background->length, 1234.0f);
    engine::Transform* endPoint = background->transform()->Find("EndPoint");
    ASSERT_NE(endPoint, nullptr);
    // The z tells this end point from the segment's child of the same name, which stands at 50 +
    // 950 = 1000. The end point follows the stage length, not the end of the segments.
    EXPECT_EQ(endPoint->position(), glm::vec3(0.0f, 0.1f, 1234.0f));
    // the stage object sits under the manager with its segment at the front margin
    ASSERT_NE(background->StageObject(), nullptr);
    EXPECT_EQ(background->StageObject()->transform()->parent(), background->transform());
    EXPECT_EQ(background->StageObject()->transform()->GetChild(0)->position(), glm::vec3(0, 0, 50));
}

TEST_F(BackgroundTest, AMissingStageEndsTheRideWithoutAClearAndLaysNoEndPoint) {
    auto* session = engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    session->remainGameTime = 0.0f;
    // No template was written for this stage, so the lookup finds nothing; the road and the props
    // are still laid from the manager's own lists.
    background->GenerateBackground(Theme::Jungle, Difficulty::Hard, 19);
    EXPECT_EQ(background->StageObject(), nullptr);
    EXPECT_FLOAT_EQ(session->remainGameTime, 0.0f);
    // an end point at z = 0 would clear the stage on the first frame and pay its missions
    EXPECT_EQ(background->transform()->Find("EndPoint"), nullptr);
    EXPECT_TRUE(session->isGameOver) << "the clock stops and a later clear pays nothing";
    // A new player's profile is the baseline: if ending the ride stored a clear or paid anything,
    // the comparison after ProcessGameOver would differ.
    UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
    session->ProcessGameOver();
    EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer()) << "nothing cleared, nothing paid";
    // The profile is shared by the whole program, so it is taken away again before the next test.
    UserData::SetInstance(nullptr);
    EXPECT_EQ(background->roadList.size(), 30u);
    EXPECT_EQ(background->themePropList.size(), 8u);
}

TEST_F(BackgroundTest, RailroadPropsCarryTheCanyonAndTheSeaOthersDoNot) {
    Build(Theme::Railroad);
    // The turn expected of both hung pieces. Rotations are compared by the absolute dot product,
    // which is 1 for equal turns whichever sign the quaternion has.
    const glm::quat hung = engine::Transform::EulerToQuat(glm::vec3(-90, 180, 0));
    for (engine::Transform* prop : background->themePropList) {
        for (const char* name : {"Canyon", "Sea"}) {
            engine::Transform* piece = prop->Find(name);
            ASSERT_NE(piece, nullptr) << name;
            EXPECT_EQ(piece->localPosition, glm::vec3(0, 0, 30));
            EXPECT_NEAR(std::abs(glm::dot(piece->localRotation, hung)), 1.0f, 1e-5f);
        }
    }
    BackgroundManager* other = MakeBackground();
    WriteStage(Theme::Snow, 60, 1000, 0);
    other->GenerateBackground(Theme::Snow, Difficulty::Easy, 0);
    for (engine::Transform* prop : other->themePropList) {
        // The prop template has no children of its own, so a count of 0 proves that nothing was
        // hung on it.
        EXPECT_EQ(prop->childCount(), 0);
    }
}

TEST_F(BackgroundTest, EveryThemePicksItsPropsAtRandomFromItsOwnList) {
    assets.Write("Test/OtherProp", {{"name", "OtherProp"}});
    // The list now holds Prop twice and OtherProp once, which makes the chance of an OtherProp one
    // in three.
    background->railroadPropObj.push_back(
        engine::Resources::Load<engine::Prefab>("Test/OtherProp"));
    // A fixed seed makes the picks the same on every run, so the wide bounds below cannot fail by
    // chance.
    engine::Random::InitState(11);
    int others = 0;
    int total = 0;
    for (int ride = 0; ride < 5; ++ride) {
        BackgroundManager* manager = MakeBackground();
        manager->railroadPropObj = background->railroadPropObj;
        // Lays the props alone, without a stage or a road; five rides of eight props give the 40
        // picks.
        manager->GenerateThemeProp(Theme::Railroad);
        for (engine::Transform* prop : manager->themePropList) {
            others += prop->gameObject()->name() == "OtherProp" ? 1 : 0;
            ++total;
        }
    }
    // one in three of 40 props, uniformly: far from none and far from all
    EXPECT_GT(others, 3);
    // About 13 of the 40 are expected; the bounds accept 4 to 29.
    EXPECT_LT(others, total - 10);
}

TEST_F(BackgroundTest, TheCurvedWorldValuesOfTheThemeGoIntoTheSharedMaterials) {
    struct Case {
        Theme theme;
        float x;
    };
    // The sign of x changes from each case to the next, so values left over from the theme before
    // would fail the check.
    for (const Case c : {Case{Theme::Railroad, -7.0f}, Case{Theme::Jungle, 7.0f},
                         Case{Theme::Snow, -7.0f}, Case{Theme::WheatField, 7.0f}}) {
        BackgroundManager* manager = MakeBackground();
        // One segment is needed here, as the pickup's material is used only by the star inside it.
        WriteStage(c.theme, 60, 1000, 1);
        manager->GenerateBackground(c.theme, Difficulty::Easy, 0);
        // road, props and the segments' pickups alike; later copies share the materials
        for (const char* path :
             {"Test/Materials/Road", "Test/Materials/Prop", "Test/Materials/Pickup"}) {
            const auto* material = engine::Resources::Load<engine::Material>(path);
            EXPECT_FLOAT_EQ(material->GetFloat("_QOffset"), c.x) << path;
            EXPECT_FLOAT_EQ(material->GetFloat("_yOffset"), -10.0f) << path;
        }
    }
}

TEST_F(BackgroundTest, EachThemePlaysItsOwnWeather) {
    // The order is shared by three lists: these names, the effects in fx and the columns of each
    // case's playing flags. Change them together.
    const char* names[] = {"rain", "rainFog", "ripple", "lavaFog", "snow", "snowFog"};
    struct Case {
        Theme theme;
        std::vector<bool> playing;
    };
    const Case cases[] = {
        {Theme::WheatField, {false, false, false, false, false, false}},
        {Theme::Jungle, {true, true, true, false, false, false}},
        {Theme::Railroad, {false, false, false, false, false, false}},
        {Theme::Lava, {false, false, false, true, false, false}},
        {Theme::Snow, {false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        // Each case has a new manager and six new effects, so weather started for one theme cannot
        // show up in the next.
        BackgroundManager* manager = MakeBackground();
        std::vector<engine::ParticleSystem*> fx;
        for (const char* name : names) {
            auto* system = engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
            system->Stop(true);  // woke playing: the weather templates start stopped
            fx.push_back(system);
        }
        manager->rainFx = fx[0];
        manager->rainFogFx = fx[1];
        manager->rippleFx = fx[2];
        manager->lavaFogFx = fx[3];
        manager->snowFx = fx[4];
        manager->snowFogFx = fx[5];
        manager->GenerateThemeProp(c.theme);
        for (size_t i = 0; i < fx.size(); ++i) {
            EXPECT_EQ(fx[i]->isPlaying(), c.playing[i])
                << names[i] << " in theme " << static_cast<int>(c.theme);
        }
    }
}

// The controller on the prop picks one entry of bgObj and hangs it 30 units ahead, turned by the
// angles of its theme.
TEST_F(BackgroundTest, JungleLavaAndSnowPropsHangOnePieceTurnedByTheirTheme) {
    assets.Write("Test/PieceA", {{"name", "PieceA"}});
    assets.Write("Test/PieceB", {{"name", "PieceB"}});
    struct Case {
        const char* controller;
        glm::vec3 euler;
    };
    const Case cases[] = {{"JungleThemeBgController", {-90, 0, 0}},
                          {"LavaThemeBgController", {-90, 0, 0}},
                          {"SnowThemeBgController", {-90, 180, 0}}};
    engine::Random::InitState(5);
    for (const Case& c : cases) {
        const std::string path = std::string("Test/") + c.controller;
        assets.Write(path,
                     {{"name", "Prop"},
                      {"components",
                       {{{"class", c.controller}, {"bgObj", {"Test/PieceA", "Test/PieceB"}}}}}});
        auto* prop = engine::Resources::Load<engine::Prefab>(path);
        int a = 0;
        for (int i = 0; i < 40; ++i) {
            engine::GameObject* built = engine::Instantiate(prop);
            ASSERT_NE(built, nullptr);
            // No frame runs between Instantiate and this check, so the piece must already hang
            // when Instantiate returns.
            ASSERT_EQ(built->transform()->childCount(), 1) << c.controller;
            engine::Transform* piece = built->transform()->GetChild(0);
            a += piece->gameObject()->name() == "PieceA" ? 1 : 0;
            EXPECT_EQ(piece->localPosition, glm::vec3(0, 0, 30));
            EXPECT_NEAR(
                std::abs(glm::dot(piece->localRotation, engine::Transform::EulerToQuat(c.euler))),
                1.0f, 1e-5f)
                << c.controller;
        }
        // With two pieces about 20 of the 40 should be PieceA; 6 to 34 pass, which rules out a
        // pick that hardly ever changes.
        EXPECT_GT(a, 5) << c.controller;  // both pieces come up
        EXPECT_LT(a, 35) << c.controller;
    }
}

TEST_F(BackgroundTest, ARecycledPropKeepsItsPiece) {
    assets.Write("Test/Piece", {{"name", "Piece"}});
    assets.Write(
        "Test/JungleProp",
        {{"name", "Prop"},
         {"components", {{{"class", "JungleThemeBgController"}, {"bgObj", {"Test/Piece"}}}}}});
    // Replaces the fixture's list, so every prop of this ride comes from the template with the
    // controller.
    background->junglePropObj = {engine::Resources::Load<engine::Prefab>("Test/JungleProp")};
    Build(Theme::Jungle);
    engine::Transform* first = background->themePropList.front();
    engine::Transform* piece = first->GetChild(0);
    CameraAt(100.0f);  // the prop at −60 is 160 behind
    Run(1);
    // Recycling moves the same object to the back of the list: the limit is 20, so −60 goes to 360
    // + 60 = 420. The prop at 0 is behind too, but has to wait for the next frame.
    EXPECT_EQ(background->themePropList.back(), first);
    EXPECT_FLOAT_EQ(first->position().z, 420.0f);
    ASSERT_EQ(first->childCount(), 1);
    // Compares the pointer, not the name: the piece must be the very same object, neither picked
    // again nor built anew.
    EXPECT_EQ(first->GetChild(0), piece);
}

TEST_F(BackgroundTest, TheLightingFollowsTheTheme) {
    auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    auto* lighting =
        engine::GameObject::Create("Lighting")->AddComponent<BackgroundLightingController>();
    lighting->light = sun;
    // The values are worked out from the index, so that an entry read from the wrong theme shows.
    // For t = 3, f is 0.3, the intensity 0.8, the rotation (43, −30, 0) and the fog density 0.03.
    for (int t = 0; t < UserConfig::themeCount; ++t) {
        const float f = static_cast<float>(t) / 10.0f;
        lighting->ambientLightColor[t] = engine::Color(f, 0.2f, 0.3f, 1);
        // Only entry 1, Jungle, has the directional light off, which the check on the sun's
        // enabled state relies on.
        lighting->isDirectionLightOn[t] = t != 1;
        lighting->directionLightColor[t] = engine::Color(1, f, 0, 1);
        lighting->directionLightIntencity[t] = 0.5f + f;
        lighting->directionLightRot[t] = glm::vec3(40 + t, -10 * t, 0);
        lighting->fogColor[t] = engine::Color(0.1f, f, 0.5f, 1);
        lighting->fogDensity[t] = 0.01f * static_cast<float>(t);
    }
    camera->clearFlags = engine::Camera::ClearFlags::Sky;
    for (const Theme theme : {Theme::WheatField, Theme::Railroad}) {
        lighting->SetLightEnvironment(theme);
        EXPECT_EQ(camera->clearFlags, engine::Camera::ClearFlags::Sky) << "keeps the sky";
    }
    for (const Theme theme : {Theme::Jungle, Theme::Lava, Theme::Snow}) {
        const auto t = static_cast<size_t>(theme);
        // Set back on each turn, since the theme before has left SolidColor here and the check
        // would pass without a change.
        camera->clearFlags = engine::Camera::ClearFlags::Sky;
        lighting->SetLightEnvironment(theme);
        EXPECT_EQ(camera->clearFlags, engine::Camera::ClearFlags::SolidColor);
        // The background takes the fog's colour, so the empty distance and what fades into the fog
        // look the same.
        EXPECT_EQ(camera->backgroundColor, lighting->fogColor[t]);
        EXPECT_EQ(sun->enabled(), theme != Theme::Jungle);
        EXPECT_EQ(sun->color, lighting->directionLightColor[t]);
        EXPECT_FLOAT_EQ(sun->intensity, lighting->directionLightIntencity[t]);
        EXPECT_NEAR(
            std::abs(glm::dot(sun->transform()->rotation(),
                              engine::Transform::EulerToQuat(lighting->directionLightRot[t]))),
            1.0f, 1e-5f);
        EXPECT_EQ(engine::RenderSettings::ambientLight, lighting->ambientLightColor[t]);
        EXPECT_EQ(engine::RenderSettings::fogColor, lighting->fogColor[t]);
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, lighting->fogDensity[t]);
        EXPECT_TRUE(engine::RenderSettings::fog);
    }
    lighting->SetLightEnvironment(Theme::WheatField);  // density 0: no fog
    EXPECT_FALSE(engine::RenderSettings::fog);
    // The render settings are static and outlive this test, so the colours and the fog set here
    // must not reach the next one.
    engine::RenderSettings::ResetToDefaults();
}

}  // namespace
