/*
 * Turns the name in a template's "mesh" field into a Mesh and gives the renderer's bounding sphere
 * in the world. Reading the field goes through the codec to FindMesh, which tries the primitives
 * first for a name without a colon, then a model loaded through Resources. A null mesh is allowed
 * and has no bounds.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Primitives.h"

namespace engine {

template <>
struct FieldCodec<Mesh*> {
    static void Read(const nlohmann::json& j, Mesh*& v, LoadContext& ctx, std::string_view f) {
        const std::string_view name = ReferencePath(j, ctx, f);
        // An empty path means no mesh and is no error. A name that finds nothing also leaves null,
        // but is reported with FindMesh's reason.
        if (name.empty()) {
            v = nullptr;
            return;
        }
        std::string error;
        v = MeshRenderer::FindMesh(name, error);
        if (v == nullptr) {
            ctx.Fail(f, error);
        }
    }
    static nlohmann::json Write(const Mesh* v) {
        return v != nullptr ? nlohmann::json(v->name) : nlohmann::json();
    }
};

VONDREL_REGISTER(MeshRenderer) {
    cls.Base<Renderer>();
    cls.Field("mesh", &MeshRenderer::mesh);
}

MeshRenderer::MeshRenderer() : Renderer(Kind::Mesh) {}

Mesh* MeshRenderer::FindMesh(std::string_view name, std::string& error) {
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        if (Mesh* primitive = Primitives::Find(name)) {
            return primitive;
        }
    }
    // Without a colon, substr(0, npos) is the whole name, so "Models/Props/Tree" is tried as a
    // model. A name with a colon skips the primitives.
    const std::string_view modelPath = name.substr(0, colon);
    const Model* model = Resources::Load<Model>(modelPath);
    if (model == nullptr) {
        error = "names mesh '" + std::string(name) + "', which is neither a primitive (" +
                Primitives::Names() + ") nor a model's mesh";
        return nullptr;
    }
    if (colon == std::string_view::npos) {
        if (model->meshes().size() == 1) {
            return model->meshes().front().get();
        }
        error = "names model '" + std::string(name) + "', which has " +
                std::to_string(model->meshes().size()) + " meshes: name one as \"" +
                std::string(name) + ":Mesh\"";
        return nullptr;
    }
    const std::string_view meshName = name.substr(colon + 1);
    if (Mesh* mesh = model->FindMesh(meshName)) {
        return mesh;
    }
    error = "names mesh '" + std::string(meshName) + "', which model " + std::string(modelPath) +
            " does not have";
    return nullptr;
}

bool MeshRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    if (mesh == nullptr || mesh->indexCount() == 0) {
        return false;
    }
    const glm::mat4 m = transform()->localToWorldMatrix();
    center = glm::vec3(m * glm::vec4(mesh->boundsCenter(), 1.0f));
    // The longest of the three columns is the largest axis scale: lengths 1, 3 and 2 turn a local
    // radius of 2 into 6.
    const float scale = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    radius = mesh->boundsRadius() * scale;
    return true;
}

}  // namespace engine
