#pragma once
// Draws a mesh with the renderer's shared materials, one per sub-mesh.
//
//   {"class": "MeshRenderer", "mesh": "Box", "materials": ["Materials/Road"]}
//
// "mesh" names a built-in primitive (Box, Cylinder, Sphere, Cone, Capsule,
// Wedge, Torus, Plane, Quad) or a mesh of a model, "Models/Props/Tree:Trunk"
// (the part after the colon may be left out when the model has one mesh).

#include "engine/render/Renderer.h"
#include "engine/render/RendererField.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
    VONDREL_CLASS(MeshRenderer)
    template <class, class>
    friend class RendererField;

public:
    MeshRenderer();

    RendererField<Mesh, MeshRenderer> mesh{this, nullptr};

    bool WorldBounds(glm::vec3& center, float& radius) const override;

    /// A mesh by its template name; nullptr (and why in error) when there is none.
    static Mesh* FindMesh(std::string_view name, std::string& error);
};

}  // namespace engine
