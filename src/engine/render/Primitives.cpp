/*
 * Builds the built-in meshes from code and hands out one shared copy of each. Create makes a new
 * mesh, either from explicit quads or by revolving a profile with Lathe, and both ways feed a
 * FlatBuilder that fixes the winding and normal of each triangle. Get builds a type on first use
 * and keeps it in a static table, and Find maps a name to that same table. The table, kNames and
 * the Type enum share one index, so their orders must agree.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Indexed by the numeric value of Type: a new type needs its name at the same position, or Find
// returns the wrong mesh.
constexpr std::array<const char*, 9> kNames = {"Box",   "Cylinder", "Sphere", "Cone", "Capsule",
                                               "Wedge", "Torus",    "Plane",  "Quad"};

/// Collects triangles and gives every one its own vertices and face normal.
class FlatBuilder {
public:
    /// outward: a direction the face must look along (by sign of the dot product)
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                  const glm::vec3& outward) {
        // The cross product is twice the triangle's area long, so a near-zero length means there
        // is no usable normal to divide by.
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-9f) {
            return;  // a pole's degenerate half of a quad
        }
        n /= len;
        if (glm::dot(n, outward) < 0.0f) {
            // Swapping two corners reverses the winding, which is the same as negating n, so no
            // second cross product is needed. The texture coordinates move with their corners.
            // Callers can therefore list corners in either direction.
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            // The index is read before the push, so it names the vertex about to be added. Corners
            // are not shared between triangles, since sharing would force one normal on several
            // faces.
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back({p, n, glm::vec4(1.0f), uv});
        }
    }
    /// a, b, c, d around the quad.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec2& ua, const glm::vec2& ub, const glm::vec2& uc, const glm::vec2& ud,
              const glm::vec3& outward) {
        // Both halves share the a–c diagonal, so the corners must go around the outline; a crossed
        // order would give overlapping triangles.
        Triangle(a, b, c, ua, ub, uc, outward);
        Triangle(a, c, d, ua, uc, ud, outward);
    }
    std::unique_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_unique<Mesh>();
        mesh->name = name;
        // Moves the collected data out, so a builder makes one mesh and is then spent.
        mesh->SetData(std::move(vertices), std::move(indices));
        return mesh;
    }

    std::vector<Mesh::Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

glm::vec3 Centroid(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    return (a + b + c + d) * 0.25f;
}

/// Revolves a profile of (radius, y) points about the y axis. inside gives, for a
/// face centre, a point inside the solid next to it.
void Lathe(FlatBuilder& b, const std::vector<glm::vec2>& profile, int segments,
           const std::function<glm::vec3(const glm::vec3&)>& inside) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    // Texture v advances evenly per profile point, not by length: the cylinder's four points give
    // its top cap 0 to 1/3, its side 1/3 to 2/3 and its bottom cap the rest.
    const auto last = static_cast<float>(profile.size() - 1);
    for (int s = 0; s < segments; ++s) {
        const float a0 = step * static_cast<float>(s);
        const float a1 = step * static_cast<float>(s + 1);
        const float u0 = static_cast<float>(s) / static_cast<float>(segments);
        const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const glm::vec2 p = profile[i];
            const glm::vec2 q = profile[i + 1];
            // Angle 0 lies on +z and grows toward +x. A profile point with radius 0 puts both of
            // its corners on the axis, so that quad shrinks to one triangle.
            const glm::vec3 a(p.x * std::sin(a0), p.y, p.x * std::cos(a0));
            const glm::vec3 bb(p.x * std::sin(a1), p.y, p.x * std::cos(a1));
            const glm::vec3 c(q.x * std::sin(a1), q.y, q.x * std::cos(a1));
            const glm::vec3 d(q.x * std::sin(a0), q.y, q.x * std::cos(a0));
            const float v0 = static_cast<float>(i) / last;
            const float v1 = static_cast<float>(i + 1) / last;
            const glm::vec3 mid = Centroid(a, bb, c, d);
            // The vector from the inside point to the face centre only has to fall on the outer
            // side of the face; Triangle uses its sign, not its length.
            b.Quad(a, bb, c, d, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, mid - inside(mid));
        }
    }
}

// Serves as the inside point for the cylinder, cone, sphere and capsule: they are convex and hold
// the origin in their interior, so it lies behind each of their faces.
glm::vec3 Origin(const glm::vec3&) {
    return glm::vec3(0.0f);
}

// Returns steps + 1 points with the angle measured from +y, so sin gives the radius and cos the
// height. With 4 steps the top arc has angles 0, 22.5, 45, 67.5 and 90 degrees.
std::vector<glm::vec2> HemisphereArc(float radius, float centerY, bool top, int steps) {
    std::vector<glm::vec2> arc;
    for (int i = 0; i <= steps; ++i) {
        const float t = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
        // top: from the pole down to the equator; bottom: from the equator down to the pole
        const float angle = top ? t : glm::half_pi<float>() + t;
        arc.emplace_back(radius * std::sin(angle), centerY + radius * std::cos(angle));
    }
    return arc;
}

std::unique_ptr<Mesh> MakeBox() {
    FlatBuilder b;
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            // The two other axes follow cyclically: for the y faces (axis 1), u runs along z and v
            // along x, each half an edge long from the face centre.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            b.Quad(c - u + v, c + u + v, c + u - v, c - u - v, uv[0], uv[1], uv[2], uv[3], n);
        }
    }
    return b.Finish("Box");
}

std::unique_ptr<Mesh> MakeWedge() {
    FlatBuilder b;
    // The centroid of the triangular cross-section: y = (−0.5 − 0.5 + 0.5) / 3 and z = (−0.5 + 0.5
    // + 0.5) / 3. The origin would not do, because it lies on the slope itself and would give that
    // face a zero outward vector.
    const glm::vec3 inside(0.0f, -1.0f / 6.0f, 1.0f / 6.0f);
    // cross-section corners in (y, z): low front edge, bottom back, top back
    for (float x : {-0.5f, 0.5f}) {
        const glm::vec3 p0(x, -0.5f, -0.5f), p1(x, -0.5f, 0.5f), p2(x, 0.5f, 0.5f);
        b.Triangle(p0, p1, p2, {0, 1}, {1, 1}, {1, 0}, glm::vec3(x, 0, 0));
    }
    const glm::vec3 l0(-0.5f, -0.5f, -0.5f), r0(0.5f, -0.5f, -0.5f);
    const glm::vec3 l1(-0.5f, -0.5f, 0.5f), r1(0.5f, -0.5f, 0.5f);
    const glm::vec3 l2(-0.5f, 0.5f, 0.5f), r2(0.5f, 0.5f, 0.5f);
    const auto face = [&](const glm::vec3& a, const glm::vec3& bb, const glm::vec3& c,
                          const glm::vec3& d) {
        b.Quad(a, bb, c, d, {0, 0}, {1, 0}, {1, 1}, {0, 1}, Centroid(a, bb, c, d) - inside);
    };
    face(l0, r0, r1, l1);  // bottom
    face(l1, r1, r2, l2);  // back
    face(l0, r0, r2, l2);  // slope
    return b.Finish("Wedge");
}

std::unique_ptr<Mesh> MakePlane() {
    FlatBuilder b;
    constexpr int kCells = 10;
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            // Cell edges step by 0.1 from −0.5, and adding 0.5 to x gives u directly. The first
            // cell's corner at x = z = −0.5 gets (0, 1).
            const float x0 = -0.5f + static_cast<float>(i) / kCells;
            const float x1 = x0 + 1.0f / kCells;
            const float z0 = -0.5f + static_cast<float>(j) / kCells;
            const float z1 = z0 + 1.0f / kCells;
            // v = 0 at the far (+z) edge, the top of the picture seen from above
            b.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {x0 + 0.5f, 0.5f - z0},
                   {x1 + 0.5f, 0.5f - z0}, {x1 + 0.5f, 0.5f - z1}, {x0 + 0.5f, 0.5f - z1},
                   {0, 1, 0});
        }
    }
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> MakeQuad() {
    FlatBuilder b;
    // Starts at the upper left corner with (0, 0), so v grows downward as y falls.
    b.Quad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 0}, {1, 0},
           {1, 1}, {0, 1}, {0, 0, -1});
    return b.Finish("Quad");
}

}  // namespace

// The caller owns the result, and Get's shared copy is not touched. segments has no effect on the
// box, wedge, plane and quad.
std::unique_ptr<Mesh> Primitives::Create(Type type, int segments) {
    segments = std::max(segments, 3);
    FlatBuilder b;
    switch (type) {
        case Type::Box:
            return MakeBox();
        case Type::Wedge:
            return MakeWedge();
        case Type::Plane:
            return MakePlane();
        case Type::Quad:
            return MakeQuad();
        case Type::Cylinder:
            Lathe(b, {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, segments, Origin);
            return b.Finish("Cylinder");
        case Type::Cone:
            Lathe(b, {{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, segments, Origin);
            return b.Finish("Cone");
        case Type::Sphere:
            // Two separate passes, so v runs from 0 to 1 once over each half.
            Lathe(b, HemisphereArc(0.5f, 0.0f, true, segments / 4), segments, Origin);
            Lathe(b, HemisphereArc(0.5f, 0.0f, false, segments / 4), segments, Origin);
            return b.Finish("Sphere");
        case Type::Capsule: {
            std::vector<glm::vec2> profile = HemisphereArc(0.25f, 0.25f, true, segments / 4);
            for (const glm::vec2& p : HemisphereArc(0.25f, -0.25f, false, segments / 4)) {
                profile.push_back(p);
            }
            // The top arc ends at y = 0.25 and the bottom arc starts at y = −0.25 with the same
            // radius, so the band joining them becomes the straight wall. At 16 segments that is
            // the fifth of nine bands.
            Lathe(b, profile, segments, Origin);
            return b.Finish("Capsule");
        }
        case Type::Torus: {
            constexpr float kMajor = 0.35f;
            constexpr float kMinor = 0.15f;
            const int around = std::max(segments * 3 / 4, 3);
            std::vector<glm::vec2> ring;
            // The last point repeats the first one's position to close the tube, but with v = 1
            // instead of 0. Radii run between 0.35 + 0.15 = 0.5 and 0.35 − 0.15 = 0.2.
            for (int i = 0; i <= around; ++i) {
                const float t =
                    glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(around);
                ring.emplace_back(kMajor + kMinor * std::cos(t), kMinor * std::sin(t));
            }
            // The inside point is the nearest one on the tube's centre circle. The origin would
            // turn the faces around the hole the wrong way: at radius 0.2 the outward direction is
            // 0.2 − 0.35, toward the axis.
            Lathe(b, ring, segments, [](const glm::vec3& p) {
                const glm::vec2 flat(p.x, p.z);
                const glm::vec2 center = glm::normalize(flat) * kMajor;
                return glm::vec3(center.x, 0.0f, center.y);
            });
            return b.Finish("Torus");
        }
    }
    return MakeBox();
}

Mesh* Primitives::Get(Type type) {
    static std::array<std::unique_ptr<Mesh>, kNames.size()> meshes;
    // Later calls return the same pointer, so a change made to the mesh shows for everyone who
    // uses that type.
    auto& mesh = meshes[static_cast<std::size_t>(type)];
    if (!mesh) {
        mesh = Create(type);
    }
    return mesh.get();
}

Mesh* Primitives::Find(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact, including case: "Box" is found, "box" is not.
        if (name == kNames[i]) {
            return Get(static_cast<Type>(i));
        }
    }
    return nullptr;
}

std::string Primitives::Names() {
    std::string names;
    for (const char* n : kNames) {
        names += (names.empty() ? "" : ", ") + std::string(n);
    }
    return names;
}

}  // namespace engine
