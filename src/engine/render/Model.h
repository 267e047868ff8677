#pragma once
// A glTF 2.0 model (.glb or .gltf): a tree of named nodes, the meshes on them
// (one sub-mesh per glTF primitive) and the materials those draw with. The
// materials belong to the model and are shared by every copy of it, so a
// property set on one copy's renderer shows on all of them.
//
// Files are read as they stand: the model scripts write game coordinates
// (+x right, +y up, front toward +z). Vertex colours (COLOR_0) and colour
// factors, linear in glTF, are turned to the display colours the shaders use.
// Materials: base colour factor and texture (PNG) → _BaseColor/_MainTex,
// emissive factor → _Color, KHR_materials_unlit → Unlit, alpha mode BLEND →
// a transparent shader.
//
// A ModelInstance component puts a model's nodes under an object.

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class GameObject;
class Material;
class Mesh;
class Texture;
class Transform;

class Model : public Asset {
public:
    struct Node {
        std::string name;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        /// Index into meshes(), or −1.
        int mesh = -1;
        std::vector<int> children;
    };

    Model();
    ~Model() override;

    /// Reads a .glb or .gltf file; throws AssetError saying what is wrong.
    static std::unique_ptr<Model> LoadFile(const std::filesystem::path& file);

    const std::vector<Node>& nodes() const { return nodes_; }
    /// The nodes at the top of the model's scene.
    const std::vector<int>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<Mesh>>& meshes() const { return meshes_; }
    /// The material of every sub-mesh of mesh i.
    const std::vector<Material*>& MaterialsOf(int mesh) const { return meshMaterials_[mesh]; }
    Mesh* FindMesh(std::string_view name) const;
    Material* FindMaterial(std::string_view name) const;
    std::size_t triangleCount() const;

    /// Builds the nodes as children of parent, each node with a MeshRenderer
    /// when it has a mesh; with materialOverride every renderer draws with that.
    /// activate: run Awake now (false while a template is still being built,
    /// which activates them with itself). Returns the objects of roots().
    std::vector<GameObject*> Instantiate(Transform* parent, Material* materialOverride,
                                         bool activate) const;

private:
    friend class ModelLoader;
    GameObject* BuildNode(int index, Transform* parent, Material* materialOverride,
                          int depth) const;

    std::vector<Node> nodes_;
    std::vector<int> roots_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::vector<Material*>> meshMaterials_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
