#pragma once
// A shader by name plus float, colour and texture properties. Renderers hold
// materials SHARED: a property set on a material changes every renderer that
// draws with it (the curved-world offsets and glows rely on that). A renderer
// makes its own copy only when asked (Renderer::material()).
//
// Files: assets/Materials/Road.mat
//   {"shader": "Lit",
//    "floats":   {"_TronPower": 0},
//    "colors":   {"_BaseColor": "#808080", "_Color": [0, 0, 0, 1]},
//    "textures": {"_MainTex": "Textures/Road"}}
//
// Properties the shaders read (others are kept, for the game's own use):
//   _MainTex    texture, white when none
//   _BaseColor  colour multiplied with the texture and the vertex colour (white)
//   _Color      emission added on top; black = none
//   _TronPower  glow: the surface's own colour added this many times (0)
//   _QOffset    curved world, sideways bend at 100 units ahead (0)
//   _yOffset    curved world, vertical bend at 100 units ahead; negative = down (0)

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Resources.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material : public Asset {
public:
    /// What the renderers read every draw, kept in step with the named properties.
    struct Params {
        Color baseColor = Color::White();
        Color emission = Color::Black();
        float tronPower = 0.0f;
        float qOffset = 0.0f;
        float yOffset = 0.0f;
        Texture* mainTexture = nullptr;
    };

    explicit Material(const Shader* shader = Shader::Default());
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    /// Builds a material from a .mat document; throws AssetError naming description.
    static std::unique_ptr<Material> FromJson(const nlohmann::json& document,
                                              std::string_view description);
    /// An independent copy with the same shader and properties.
    std::unique_ptr<Material> Clone() const;

    const Shader* shader() const { return shader_; }
    void SetShader(const Shader* shader);
    /// The name shown in logs: the resource path, or what a model called it.
    std::string name;

    void SetFloat(std::string_view property, float value);
    /// The value set, the shader's default for the properties above, else 0.
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, Texture* texture);
    Texture* GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const Params& params() const { return params_; }
    /// Different for every material made in this process (sorting, batching).
    std::uint64_t id() const { return id_; }
    /// The largest distance the curved world moves a vertex at depth z.
    float BendAt(float viewDepth) const;
    /// What every material of the process bends by, at most: the largest length of
    /// ("_QOffset", "_yOffset") any of them has had, and the lowest and highest of each
    /// (0 among them).
    struct BendRange {
        float length = 0.0f;
        float qLow = 0.0f, qHigh = 0.0f;
        float yLow = 0.0f, yHigh = 0.0f;
    };
    static BendRange bendRange();

    /// The material renderers fall back to (Lit, white).
    static Material* DefaultLit();
    /// The soft-dot material particle systems without one draw with.
    static Material* DefaultParticle();

private:
    void UpdateParams();

    const Shader* shader_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, Texture*>> textures_;
    Params params_;
    std::uint64_t id_;
};

}  // namespace engine
