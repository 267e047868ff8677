/*
 * Builds a small glTF model in memory, writes it as a temporary asset and follows it through the
 * engine: parsed into nodes, meshes and materials, then instantiated by templates whose
 * ModelInstance components turn the nodes into game objects. ToyModel supplies the JSON and its
 * embedded buffer, and the fixture saves it before each test body, so tests can load "Models/Toy"
 * straight away. Broken variants are made from the same JSON by changing one value, which ties
 * each failure to that value.
 */
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "support/TempAssets.h"
#include "support/WorldFixture.h"

// a component on a template's root that points at a node inside a model below it
class SeatHolder : public engine::Component {
    VONDREL_CLASS(SeatHolder)
public:
    engine::GameObject* seat = nullptr;
};
// Binds the template key "seat" to the pointer. A template gives it as a path string, and
// instantiation turns that into the object of the new copy.
VONDREL_REGISTER(SeatHolder) {
    cls.Field("seat", &SeatHolder::seat);
}

namespace {

using engine::GameObject;
using engine::Model;
using nlohmann::json;

// Packs three bytes into 24 bits and writes them as four 6-bit characters, padding a short last
// group with '='. The single byte 0x4D gives v = 0x4D0000, so indices 19 and 16, and the result
// "TQ==".
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            v |= bytes[i + 2];
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[v & 63] : '=';
    }
    return out;
}

template <class T>
void Append(std::vector<std::uint8_t>& out, std::initializer_list<T> values) {
    // Copies the raw bytes in the machine's own order. glTF buffers are little-endian, so the
    // model reads back correctly on a little-endian host. T must be trivially copyable, and
    // callers name it explicitly so that plain literals such as 0 and 1 are stored at the intended
    // width.
    for (T v : values) {
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.insert(out.end(), b, b + sizeof(T));
    }
}

// one triangle (positions, normals, linear colours 0.5, indices) used by two
// primitives: "Body" with a lit and an unlit part, and "Wheel"
json ToyModel(std::size_t indexCountOverride = 3) {
    // The appends must keep this order and size, because the buffer views below give fixed
    // offsets: positions at 0 (9 floats, 36 bytes), normals at 36, colours at 72 (12 floats, 48
    // bytes) and indices at 120, 128 bytes in all.
    std::vector<std::uint8_t> buffer;
    Append<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    Append<float>(buffer, {0, 0, -1, 0, 0, -1, 0, 0, -1});
    Append<float>(buffer, {0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1});
    // The fourth index is padding that brings the view to 8 bytes; the accessor's normal count of
    // 3 does not read it.
    Append<std::uint16_t>(buffer, {0, 1, 2, 0});
    // The numbers are positions in the accessors array: 0 to 2 for the vertex attributes, 3 for
    // the indices. Both primitives read the same data and differ only in material.
    const json primitive = {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}},
                            {"indices", 3}};
    json lit = primitive, unlit = primitive;
    lit["material"] = 0;
    unlit["material"] = 1;
    // Only the index accessor's count follows indexCountOverride. The buffer and its views keep
    // their size, so a larger count describes indices that are not there.
    return {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0, 2}}}}},
        {"nodes",
         {{{"name", "Body"}, {"mesh", 0}, {"children", {1}}},
          {{"name", "Sheet"}, {"translation", {0, 1, 0}}},
          {{"name", "WheelFront"}, {"mesh", 1}, {"translation", {0, 0, 1}}}}},
        {"meshes",
         {{{"name", "Body"}, {"primitives", {lit, unlit}}},
          {{"name", "Wheel"}, {"primitives", {lit}}}}},
        {"materials",
         {{{"name", "Vondrel"},
           {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.5, 0.5, 1.0}}}}},
          {{"name", "VondrelGlow"}, {"extensions", {{"KHR_materials_unlit", json::object()}}}}}},
        {"buffers",
         {{{"byteLength", buffer.size()},
           {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 48}},
          {{"buffer", 0}, {"byteOffset", 120}, {"byteLength", 8}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
          {{"bufferView", 3},
           {"componentType", 5123},
           {"count", indexCountOverride},
           {"type", "SCALAR"}}}},
    };
}

class ModelTest : public testing_support::WorldFixture {
protected:
    // Holds the files the tests write; a test may add its own beside the toy model before loading
    // them.
    testing_support::TempAssets assets{"model_test"};
    void SetUp() override {
        WorldFixture::SetUp();
        assets.Write("Models/Toy.gltf", ToyModel().dump());
    }
};

TEST_F(ModelTest, ReadsNodesMeshesAndMaterials) {
    const Model* model = engine::Resources::Load<Model>("Models/Toy");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->nodes().size(), 3u);
    // Node 1, "Sheet", is a child of "Body", so it is among the nodes but not among the roots.
    EXPECT_EQ(model->roots(), (std::vector<int>{0, 2}));
    EXPECT_EQ(model->nodes()[1].position, glm::vec3(0, 1, 0));
    const engine::Mesh* body = model->FindMesh("Body");
    ASSERT_NE(body, nullptr);
    // Each primitive becomes a sub-mesh: two primitives of three indices make two sub-meshes and
    // two triangles.
    EXPECT_EQ(body->subMeshCount(), 2);
    EXPECT_EQ(body->triangleCount(), 2u);
    // linear 0.5 in the file is the display colour 0.735
    EXPECT_NEAR(body->vertices()[0].color.r, 0.7354f, 1e-3f);
    EXPECT_EQ(body->vertices()[0].color.a, 1.0f);
    EXPECT_EQ(body->vertices()[1].position, glm::vec3(1, 0, 0));  // game coordinates as they stand
    // Materials are listed per mesh in the order of its primitives. The second turns into "Unlit"
    // because its glTF material carries the KHR_materials_unlit extension.
    const auto& materials = model->MaterialsOf(0);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->shader()->name, "Lit");
    EXPECT_NEAR(materials[0]->params().baseColor.g, 0.7354f, 1e-3f);
    EXPECT_EQ(materials[1]->shader()->name, "Unlit");
    EXPECT_EQ(model->FindMaterial("VondrelGlow"), materials[1]);
}

TEST_F(ModelTest, TemplatesReachIntoTheModelsNodesFromAnywhere) {
    // The seat's path runs through objects the template does not list: "Body" and "Sheet" appear
    // only when the ModelInstance on "Bike" builds its nodes. The reference can therefore be
    // resolved only after that.
    assets.Write("Prefab/Rider.json", R"({
        "name": "Rider",
        "components": [{"class": "SeatHolder", "seat": "Bike/Body/Sheet"}],
        "children": [{"name": "Bike", "components": [
            {"class": "ModelInstance", "model": "Models/Toy"}]}]})");
    const auto* prefab = engine::Resources::Load<engine::Prefab>("Prefab/Rider");
    GameObject* a = engine::InstantiateOrThrow(prefab);
    GameObject* b = engine::InstantiateOrThrow(prefab);

    GameObject* seat = a->GetComponent<SeatHolder>()->seat;
    ASSERT_NE(seat, nullptr);
    // The path starts at this copy's own root. Both copies come from one prefab, so the reference
    // must be bound anew for each.
    EXPECT_EQ(seat->transform()->path(), "Rider/Bike/Body/Sheet");
    EXPECT_TRUE(seat->activeInHierarchy());
    EXPECT_NE(a->transform()->Find("Bike/WheelFront"), nullptr);

    // copies of a model share its materials
    auto* bodyA =
        a->transform()->Find("Bike/Body")->gameObject()->GetComponent<engine::MeshRenderer>();
    auto* bodyB =
        b->transform()->Find("Bike/Body")->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(bodyA, nullptr);
    ASSERT_NE(bodyB, nullptr);
    EXPECT_EQ(bodyA->sharedMaterials, bodyB->sharedMaterials);
    // A change through one copy shows in the other, since both renderers point at the material
    // owned by neither of them.
    bodyA->sharedMaterial()->SetFloat("_QOffset", 7.0f);
    EXPECT_EQ(bodyB->sharedMaterial()->params().qOffset, 7.0f);
    EXPECT_TRUE(bodyA->isActiveAndEnabled());
}

TEST_F(ModelTest, MaterialOverrideAndModelMeshesByName) {
    assets.Write("Materials/Shared.mat", R"({"shader": "Lit"})");
    // "material" on a ModelInstance overrides what the model brings, and "Models/Toy:Wheel" picks
    // one mesh by name without instantiating the model's nodes.
    assets.Write("Prefab/Prop.json", R"({"name": "Prop", "components": [
        {"class": "ModelInstance", "model": "Models/Toy", "material": "Materials/Shared"}],
        "children": [{"name": "Extra", "components": [
            {"class": "MeshRenderer", "mesh": "Models/Toy:Wheel"}]}]})");
    GameObject* prop =
        engine::InstantiateOrThrow(engine::Resources::Load<engine::Prefab>("Prefab/Prop"));
    const auto* shared = engine::Resources::Load<engine::Material>("Materials/Shared");
    for (auto* r : prop->GetComponentsInChildren<engine::MeshRenderer>()) {
        // "Extra" has a renderer of its own from the template, so the override does not apply to
        // it.
        if (r->gameObject()->name() != "Extra") {
            // One entry is expected even for "Body" with its two sub-meshes: the override replaces
            // the whole list. The cast is needed because Load returns a const pointer and
            // renderers store mutable ones.
            EXPECT_EQ(r->sharedMaterials,
                      std::vector<engine::Material*>{const_cast<engine::Material*>(shared)});
        }
    }
    auto* extra =
        prop->transform()->Find("Extra")->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(extra->mesh, engine::Resources::Load<Model>("Models/Toy")->FindMesh("Wheel"));

    // at run time a new model replaces the nodes
    auto* instance = prop->GetComponent<engine::ModelInstance>();
    // The node list is empty as soon as the model is cleared, but the old objects are looked up
    // only after a frame has run. Setting a model builds its nodes within the call, so no frame is
    // needed there.
    instance->SetModel(nullptr);
    EXPECT_TRUE(instance->nodes().empty());
    RunFrames(1);
    EXPECT_EQ(prop->transform()->Find("Body"), nullptr);
    instance->SetModel(engine::Resources::Load<Model>("Models/Toy"));
    ASSERT_NE(prop->transform()->Find("Body"), nullptr);
    EXPECT_TRUE(prop->transform()->Find("Body")->gameObject()->activeInHierarchy());
}

TEST_F(ModelTest, BrokenModelsAndReferencesAreErrorsNotCrashes) {
    // 400 indices of 2 bytes need 800 bytes, and the view holds 8.
    assets.Write("Models/Overrun.gltf", ToyModel(400).dump());
    json noNode = ToyModel();
    // Child 9 does not exist in a model with three nodes.
    noNode["nodes"][0]["children"] = {9};
    assets.Write("Models/NoNode.gltf", noNode.dump());
    // The explicit length of 15 keeps the zero bytes; without it the string would end at the first
    // one, after 5 bytes.
    assets.Write("Models/Junk.glb", std::string("glTF\x02\0\0\0garbage", 15));
    assets.Write("Models/Empty.glb", "");
    engine::Debug::SetQuiet(true);
    for (const char* name : {"Models/Overrun", "Models/NoNode", "Models/Junk", "Models/Empty"}) {
        EXPECT_THROW(engine::Resources::LoadUncached(typeid(Model), name), engine::AssetError)
            << name;
    }
    try {
        // The loop has already shown that this load throws; it is repeated to read the message.
        engine::Resources::LoadUncached(typeid(Model), "Models/Overrun");
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("past its buffer"), std::string::npos) << e.what();
    }
    std::string error;
    // FindMesh reports failure by returning null and filling error, unlike the loader, which
    // throws. The three calls cover a mesh name the model lacks, a model named without choosing
    // between its meshes, and a name that is neither a model's mesh nor a primitive.
    EXPECT_EQ(engine::MeshRenderer::FindMesh("Models/Toy:Tail", error), nullptr);
    EXPECT_NE(error.find("Tail"), std::string::npos);
    EXPECT_EQ(engine::MeshRenderer::FindMesh("Models/Toy", error), nullptr);  // two meshes
    EXPECT_NE(error.find("Models/Toy:Mesh"), std::string::npos) << error;
    EXPECT_EQ(engine::MeshRenderer::FindMesh("Teapot", error), nullptr);
    EXPECT_NE(error.find("primitive"), std::string::npos) << error;
    engine::Debug::SetQuiet(false);
}

}  // namespace
