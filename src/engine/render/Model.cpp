/*
 * Registers the model file loader and turns a loaded model into game objects. Instantiate walks
 * the root nodes, and BuildNode recursively creates one object per node, giving those with a mesh
 * a MeshRenderer. The objects point at meshes and materials the model owns, so the model has to
 * outlive them.
 */
#include "engine/render/Model.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Roots count as depth 0, so depth 64 is still built and 65 throws.
constexpr int kMaxNodeDepth = 64;

const bool loaderRegistered = [] {
    Resources::RegisterLoader<Model>({".glb", ".gltf"},
                                     [](const std::filesystem::path& file, std::string_view) {
                                         return std::unique_ptr<Asset>(Model::LoadFile(file));
                                     });
    return true;
}();

}  // namespace

Model::Model() = default;
Model::~Model() = default;

std::unique_ptr<Model> Model::LoadFile(const std::filesystem::path& file) {
    return ModelLoader::Load(file);
}

// When several meshes share a name, the first one is returned.
Mesh* Model::FindMesh(std::string_view name) const {
    for (const auto& m : meshes_) {
        if (m->name == name) {
            return m.get();
        }
    }
    return nullptr;
}

Material* Model::FindMaterial(std::string_view name) const {
    for (const auto& m : materials_) {
        if (m->name == name) {
            return m.get();
        }
    }
    return nullptr;
}

// Counts each mesh once, however many nodes draw it.
std::size_t Model::triangleCount() const {
    std::size_t n = 0;
    for (const auto& m : meshes_) {
        n += m->triangleCount();
    }
    return n;
}

// Creates the object for one node, then its children below it. The index must be valid for nodes_,
// as it is not checked here. The depth limit turns a cycle in the node graph into an AssetError
// instead of endless recursion.
GameObject* Model::BuildNode(int index, Transform* parent, Material* materialOverride,
                             int depth) const {
    if (depth > kMaxNodeDepth) {
        throw AssetError("model " + path() + ": its nodes nest too deep (a node inside itself?)");
    }
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    GameObject* go = World::Get().CreateObject(node.name.empty() ? "Node" : node.name);
    if (parent != nullptr) {
        go->transform()->SetParent(parent, false);
    }
    // The pose is set after parenting because the node's values are relative to its parent.
    go->transform()->localPosition = node.position;
    go->transform()->localRotation = node.rotation;
    go->transform()->localScale = node.scale;
    // A negative mesh index marks a node without geometry, which still gets an object so its
    // children keep their transform. An override replaces the mesh's whole material list with a
    // single entry.
    if (node.mesh >= 0) {
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->mesh = meshes_[static_cast<std::size_t>(node.mesh)].get();
        if (materialOverride != nullptr) {
            renderer->sharedMaterials = {materialOverride};
        } else {
            renderer->sharedMaterials = meshMaterials_[static_cast<std::size_t>(node.mesh)];
        }
    }
    for (int child : node.children) {
        BuildNode(child, go->transform(), materialOverride, depth + 1);
    }
    return go;
}

std::vector<GameObject*> Model::Instantiate(Transform* parent, Material* materialOverride,
                                            bool activate) const {
    std::vector<GameObject*> built;
    for (int root : roots_) {
        built.push_back(BuildNode(root, parent, materialOverride, 0));
    }
    // Activation waits until all the trees are complete, so no root is activated while others are
    // still being built. With activate false, that step is left to the caller.
    if (activate) {
        for (GameObject* go : built) {
            World::Get().Activate(go);
        }
    }
    return built;
}

}  // namespace engine
