/*
 * Checks materials through the three ways they come about: read from a .mat file, built in code,
 * and cloned for one renderer. A file's values travel through Resources::Load into named
 * properties, which are read back both by name and through the params() block. The failure cases
 * feed broken files to the same loader and look at the error text. The last test follows pointers,
 * because sharing and cloning differ only in which Material a renderer ends up holding.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/image/Png.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "support/TempAssets.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;
using engine::Material;

class MaterialTest : public testing_support::WorldFixture {};

TEST_F(MaterialTest, LoadsShaderPropertiesAndTextures) {
    testing_support::TempAssets assets("material_test");
    std::string error;
    ASSERT_TRUE(engine::Png::WriteFile(assets.root() / "Pic.png", {1, 1, {1, 2, 3, 255}}, error));
    // The two colour forms differ in alpha: hex digits 80 give 128 of 255, while an array of three
    // numbers leaves it at 1.
    assets.Write("Road.mat", R"({"shader": "Unlit/Additive",
        "floats": {"_QOffset": 7, "_yOffset": -10, "_Custom": 2.5},
        "colors": {"_BaseColor": "#FF000080", "_Color": [0.1, 0.2, 0.3]},
        "textures": {"_MainTex": "Pic"}})");
    const Material* m = engine::Resources::Load<Material>("Road");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader()->name, "Unlit/Additive");
    // A name with no field checked in params(), such as _Custom, is still kept and readable by
    // name.
    EXPECT_EQ(m->GetFloat("_Custom"), 2.5f);
    EXPECT_EQ(m->params().qOffset, 7.0f);
    EXPECT_EQ(m->params().yOffset, -10.0f);
    EXPECT_EQ(m->params().baseColor, Color::FromBytes(255, 0, 0, 128));
    // The property _Color fills the emission field, not baseColor.
    EXPECT_EQ(m->params().emission, Color(0.1f, 0.2f, 0.3f, 1.0f));
    ASSERT_NE(m->params().mainTexture, nullptr);
    EXPECT_EQ(m->params().mainTexture->GetPixel(0, 0), Color::FromBytes(1, 2, 3));
    // what was never set reads as the shader's default
    EXPECT_EQ(Material().GetColor("_BaseColor"), Color::White());
    EXPECT_EQ(Material().GetColor("_Color"), Color::Black());
    EXPECT_EQ(Material().GetFloat("_TronPower"), 0.0f);
}

TEST_F(MaterialTest, BrokenFilesNameTheProblem) {
    testing_support::TempAssets assets("material_bad_test");
    // The whole text of a .mat file, and a fragment the resulting error must contain.
    struct Case {
        const char* text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {R"({"shader": "Glossy"})", "shader 'Glossy' does not exist"},
        {R"({"shader": "Lit", "glow": 1})", "glow is not a material key"},
        {R"({"floats": {"_QOffset": "far"}})", "_QOffset"},
        {R"({"colors": {"_Color": "#12"}})", "_Color"},
        {R"({"textures": {"_MainTex": "Missing/Picture"}})", "Missing/Picture"},
        {R"({"floats": [1, 2]})", "floats must map"},
        {"{not json", "not valid JSON"},
    };
    engine::Debug::SetQuiet(true);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "Bad" + std::to_string(i);
        assets.Write(name + ".mat", cases[i].text);
        try {
            // LoadUncached reports a bad file by throwing, so reaching the next line means the
            // broken material was accepted.
            engine::Resources::LoadUncached(typeid(Material), name);
            ADD_FAILURE() << cases[i].text << " loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(cases[i].says), std::string::npos)
                << cases[i].text << " -> " << e.what();
            // The message must also say which asset failed, by its resource name without the
            // extension, as in "material Bad0".
            EXPECT_NE(std::string(e.what()).find("material " + name), std::string::npos)
                << e.what();
        }
    }
    engine::Debug::SetQuiet(false);
}

TEST_F(MaterialTest, SharedMaterialsChangeEveryRendererAndInstancesOnlyTheirOwn) {
    Material shared;
    shared.name = "Bike";
    auto make = [&](const char* name) {
        auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Primitives::Get(engine::Primitives::Type::Box);
        r->sharedMaterials = {&shared};
        return r;
    };
    engine::MeshRenderer* a = make("A");
    engine::MeshRenderer* b = make("B");
    engine::MeshRenderer* c = make("C");

    a->sharedMaterial()->SetFloat("_QOffset", 7.0f);
    EXPECT_EQ(b->sharedMaterial()->params().qOffset, 7.0f);

    // The first material() call clones the shared material and puts the clone in the renderer's
    // own slot, which is why sharedMaterial() returns it from then on.
    Material* own = c->material();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(c->material(), own);  // made once
    EXPECT_EQ(c->sharedMaterial(), own);
    EXPECT_EQ(own->params().qOffset, 7.0f);  // a copy of what it was
    // Changes are tried in both directions: the clone's red must not reach the original, and the
    // original's −7 must leave the clone at 7.
    own->SetColor("_Color", Color(1, 0, 0, 1));
    shared.SetFloat("_QOffset", -7.0f);
    EXPECT_EQ(shared.GetColor("_Color"), Color::Black());
    EXPECT_EQ(own->params().qOffset, 7.0f);
    EXPECT_EQ(b->MaterialFor(3), &shared);  // the last material covers further sub-meshes

    auto* none = engine::GameObject::Create("None")->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(none->MaterialFor(0), Material::DefaultLit());
    EXPECT_NE(none->material(), Material::DefaultLit());  // never hands out the default to change
}

}  // namespace
