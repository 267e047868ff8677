/*
 * Goes through every triangle of the built-in meshes to check shading, winding and size, then
 * checks lookup by name and the index checks in Mesh. The geometry test needs no expected vertex
 * data: it derives each face's normal from the winding and compares it with the stored normals and
 * with a point known to lie behind the face.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using engine::Mesh;
using engine::Primitives;

// One row of the table: a primitive's name for Find and the point its faces must look away from.
struct Solid {
    const char* name;
    glm::vec3 inside;  // a point inside, next to every face (the torus is handled apart)
    bool closed;
};

TEST(PrimitivesTest, EveryFaceIsFlatAndLooksOutward) {
    // For the two open shapes the point decides which side is the front: below the Plane, so it
    // faces +y, and on the +z side of the Quad, so it faces -z.
    const std::vector<Solid> solids = {
        {"Box", {0, 0, 0}, true},     {"Cylinder", {0, 0, 0}, true},
        {"Sphere", {0, 0, 0}, true},  {"Cone", {0, -0.1f, 0}, true},
        {"Capsule", {0, 0, 0}, true}, {"Wedge", {0, -1.0f / 6, 1.0f / 6}, true},
        {"Torus", {0, 0, 0}, true},   {"Plane", {0, -1, 0}, false},
        {"Quad", {0, 0, 1}, false},
    };
    for (const Solid& s : solids) {
        const Mesh* mesh = Primitives::Find(s.name);
        ASSERT_NE(mesh, nullptr) << s.name;
        ASSERT_GT(mesh->triangleCount(), 0u) << s.name;
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            const Mesh::Vertex& a = v[idx[t]];
            const Mesh::Vertex& b = v[idx[t + 1]];
            const Mesh::Vertex& c = v[idx[t + 2]];
            // The winding gives the direction. A triangle without area would normalize to NaN and
            // fail the comparisons below as well.
            const glm::vec3 face =
                glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
            // flat: the three vertices carry the face's own normal, wound outward
            for (const Mesh::Vertex* p : {&a, &b, &c}) {
                // Normals smoothed across neighbouring faces would fail here, since they lean away
                // from the face.
                ASSERT_NEAR(glm::dot(p->normal, face), 1.0f, 1e-4f) << s.name << " tri " << t / 3;
                ASSERT_EQ(p->color, glm::vec4(1.0f)) << s.name;
            }
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            glm::vec3 inside = s.inside;
            // The torus has its hole at the origin, so each face is measured from the nearest
            // point on the ring's centre line, 0.35 out in the xz plane. A centroid at (0.3, 0.1,
            // 0.4) gives (0.21, 0, 0.28).
            if (std::string(s.name) == "Torus") {
                const glm::vec2 flat(centroid.x, centroid.z);
                inside = glm::vec3(glm::normalize(flat).x, 0, glm::normalize(flat).y) * 0.35f;
            }
            ASSERT_GT(glm::dot(face, centroid - inside), 0.0f) << s.name << " tri " << t / 3;
        }
        // everything fits the unit cube around the origin
        EXPECT_LE(glm::length(glm::max(glm::abs(mesh->boundsMin()), glm::abs(mesh->boundsMax()))),
                  std::sqrt(0.75f) + 1e-4f)
            << s.name;
        // The limit above only keeps a shape from being too big; this one makes it reach 0.5.
        // Taking the larger of x and y lets a shape be flat in one of them.
        EXPECT_NEAR(std::max(mesh->boundsMax().x, mesh->boundsMax().y), 0.5f, 1e-4f) << s.name;
    }
}

TEST(PrimitivesTest, UnknownNamesAndSharedMeshes) {
    EXPECT_EQ(Primitives::Find("Teapot"), nullptr);
    // The same pointer, not an equal copy: renderers that use one primitive share its mesh.
    EXPECT_EQ(Primitives::Find("Box"), Primitives::Get(Primitives::Type::Box));
    EXPECT_EQ(Primitives::Get(Primitives::Type::Box)->triangleCount(), 12u);
    EXPECT_NE(Primitives::Names().find("Torus"), std::string::npos);
}

TEST(PrimitivesTest, MeshRefusesIndicesPastItsVertices) {
    Mesh mesh;
    mesh.name = "Broken";
    // Three vertices allow indices 0 to 2, so 3 is the first that must be refused.
    EXPECT_THROW(mesh.SetData(std::vector<Mesh::Vertex>(3), {0, 1, 3}), std::invalid_argument);
    // Here the indices are fine, but the sub-mesh reaches to 6 where there are only three.
    EXPECT_THROW(mesh.SetData(std::vector<Mesh::Vertex>(3), {0, 1, 2}, {{0, 6}}),
                 std::invalid_argument);
    mesh.SetData(std::vector<Mesh::Vertex>(3), {0, 1, 2});
    // Without a list of sub-meshes the whole mesh counts as one.
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GlVertexArray(), 0u);  // no context: no GL call
}

}  // namespace
