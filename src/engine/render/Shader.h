#pragma once
// The shaders materials name, with what the renderers need to know about them
// before any GL exists: lit or not, how they blend and where they draw.
//
//   "Lit"               one directional light, ambient, fog; opaque
//   "Lit/Transparent"   the same, alpha blended, drawn after opaque things
//   "Unlit"             texture × colours, fog; opaque
//   "Unlit/Transparent" alpha blended effects
//   "Unlit/Additive"    glows, sparks, light shafts
//
// Every one of them bends with the curved world ("_QOffset", "_yOffset").

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader {
public:
    enum class Blend { Opaque, Alpha, Additive };

    std::string name;
    bool lit = true;
    Blend blend = Blend::Opaque;
    /// Opaque things draw first, front to back; transparent ones after, back to front.
    bool transparent() const { return blend != Blend::Opaque; }
    /// Small index for sorting and for the GL program table.
    int index = 0;

    /// nullptr when there is no shader by that name.
    static const Shader* Find(std::string_view name);
    static const Shader* Default();
    static const std::vector<Shader>& All();
    /// "Lit, Lit/Transparent, …" for error messages.
    static std::string Names();
};

}  // namespace engine
