#pragma once
// Built-in flat-shaded meshes with white vertex colours and texture
// coordinates. Each fits the unit cube [−0.5, 0.5]³ centred on the origin:
//   Box      1 × 1 × 1
//   Cylinder diameter 1, height 1, along y
//   Sphere   diameter 1
//   Cone     base of diameter 1 at y = −0.5, tip at y = 0.5
//   Capsule  diameter 0.5, height 1, along y
//   Wedge    a ramp 1 wide: bottom 1 × 1, rising from z = −0.5 to a 1 high back at z = 0.5
//   Torus    a ring flat in x-z, outer diameter 1, tube diameter 0.3
//   Plane    1 × 1 in x-z at y = 0, facing up, 10 × 10 cells (so the curved world bends it)
//   Quad     1 × 1 in x-y at z = 0, facing −z (towards a camera looking along +z)
// The meshes live for the whole process; templates name them by these names.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    enum class Type { Box, Cylinder, Sphere, Cone, Capsule, Wedge, Torus, Plane, Quad };

    /// The shared mesh of a type.
    static Mesh* Get(Type type);
    /// The shared mesh by name ("Box"), or nullptr.
    static Mesh* Find(std::string_view name);
    /// "Box, Cylinder, …" for error messages.
    static std::string Names();
    /// A new mesh of a type (segments around for the round ones).
    static std::unique_ptr<Mesh> Create(Type type, int segments = 16);
};

}  // namespace engine
