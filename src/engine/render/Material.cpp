/*
 * Stores a material's named floats, colours and textures in short lists and mirrors the ones
 * drawing needs into the flat params_. Setters write a list entry, then UpdateParams rereads the
 * mirrored names through the getters, which supply defaults, and widens bend limits shared by the
 * whole process. Materials are built from .mat JSON by the loader registered at static
 * initialisation, by Clone, or as the two built-in defaults. The bend limits live in atomics and
 * never shrink, so bendRange covers values a material no longer has.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Ids start at 1 and are handed out once per construction, so a clone gets its own.
std::atomic<std::uint64_t> nextMaterialId{1};

// Linear search. The pointer refers into the list, so an append by SetValue can invalidate it;
// callers copy the value out at once.
template <class V>
const V* FindValue(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (const auto& [name, value] : list) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Overwrites an existing entry in place, so a name occurs at most once per list and the first
// match in FindValue is the only one.
template <class V>
void SetValue(std::vector<std::pair<std::string, V>>& list, std::string_view key, V value) {
    for (auto& [name, existing] : list) {
        if (name == key) {
            existing = value;
            return;
        }
    }
    list.emplace_back(std::string(key), value);
}

// the depth at which "_QOffset" and "_yOffset" are reached in full
constexpr float kBendDistance = 100.0f;

// the widest bends so far: a length, and how far up and down each of q and y went
std::atomic<float> bendLength{0.0f};
// Index 0 is the q offset, 1 the y offset. Starting from zero keeps 0 inside the range even when
// every bend has the same sign.
std::atomic<float> bendHigh[2]{};
// Storing the negated value lets the raise-only Widen track a minimum too: a y offset of -20 is
// kept as 20, and bendRange turns it back into -20.
std::atomic<float> bendLow[2]{};  // negated

/// Raises largest to value (to infinity for a NaN, which no bound covers).
void Widen(std::atomic<float>& largest, float value) {
    // A NaN compares false with everything, so without this the loop below would skip it and the
    // range would stay too narrow.
    if (std::isnan(value)) {
        value = std::numeric_limits<float>::infinity();
    }
    float now = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads now, so the loop ends either when this value is stored or when
    // another thread has already stored one at least as large.
    while (value > now && !largest.compare_exchange_weak(now, value, std::memory_order_relaxed)) {
    }
}

const bool loaderRegistered = [] {
    Resources::RegisterLoader<Material>(
        {".mat"}, [](const std::filesystem::path& file, std::string_view path) {
            const std::string description = "material " + std::string(path);
            nlohmann::json document;
            try {
                document = nlohmann::json::parse(Resources::ReadFile(file));
            } catch (const nlohmann::json::exception& e) {
                throw AssetError(description + ": not valid JSON: " + e.what());
            }
            std::unique_ptr<Asset> material = Material::FromJson(document, description);
            // Replaces the name with the resource path, which FromJson does not set.
            static_cast<Material&>(*material).name = std::string(path);
            return material;
        });
    return true;
}();

}  // namespace

// params_ needs no update here: its initial values equal what the getters return for a material
// with no properties.
Material::Material(const Shader* shader)
    : shader_(shader != nullptr ? shader : Shader::Default()), id_(nextMaterialId++) {}

std::unique_ptr<Material> Material::FromJson(const nlohmann::json& document,
                                             std::string_view description) {
    const std::string where(description);
    if (!document.is_object()) {
        throw AssetError(where + ": the document must be an object");
    }
    // Unknown top-level keys are refused, so a misspelt section fails the load instead of being
    // dropped silently. Property names inside a section are not checked.
    for (const auto& [key, value] : document.items()) {
        if (key != "shader" && key != "floats" && key != "colors" && key != "textures") {
            throw AssetError(where + ": " + key +
                             " is not a material key (use shader, floats, colors or textures)");
        }
    }
    const std::string shaderName = document.value("shader", std::string("Lit"));
    const Shader* shader = Shader::Find(shaderName);
    if (shader == nullptr) {
        throw AssetError(where + ": shader '" + shaderName + "' does not exist (use one of " +
                         Shader::Names() + ")");
    }
    auto material = std::make_unique<Material>(shader);
    LoadContext ctx(where, nullptr, nullptr);
    // A section that is absent yields nullptr and is skipped; one that is present but not an
    // object fails the load.
    auto section = [&](const char* key) -> const nlohmann::json* {
        const auto it = document.find(key);
        if (it == document.end()) {
            return nullptr;
        }
        if (!it->is_object()) {
            throw AssetError(where + ": " + key + " must map property names to values");
        }
        return &*it;
    };
    if (const auto* floats = section("floats")) {
        for (const auto& [name, value] : floats->items()) {
            float f = 0.0f;
            FieldCodec<float>::Read(value, f, ctx, name);
            // Going through the setters, here and for colours and textures, keeps params_ and the
            // bend limits in step with the file.
            material->SetFloat(name, f);
        }
    }
    if (const auto* colors = section("colors")) {
        for (const auto& [name, value] : colors->items()) {
            Color c;
            FieldCodec<Color>::Read(value, c, ctx, name);
            material->SetColor(name, c);
        }
    }
    if (const auto* textures = section("textures")) {
        for (const auto& [name, value] : textures->items()) {
            Texture* t = nullptr;
            FieldCodec<Texture*>::Read(value, t, ctx, name);
            material->SetTexture(name, t);
        }
    }
    return material;
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(shader_);
    copy->name = name + " (instance)";
    copy->floats_ = floats_;
    copy->colors_ = colors_;
    copy->textures_ = textures_;
    // Copied directly rather than through UpdateParams: the source's offsets have already widened
    // the limits, so the copy adds nothing to them. Texture pointers are shared, not duplicated.
    copy->params_ = params_;
    return copy;
}

// A null shader is ignored and the current one stays. Properties survive the change, since they
// are not tied to a shader.
void Material::SetShader(const Shader* shader) {
    if (shader != nullptr) {
        shader_ = shader;
    }
}

void Material::SetFloat(std::string_view property, float value) {
    SetValue(floats_, property, value);
    UpdateParams();
}

float Material::GetFloat(std::string_view property) const {
    if (const float* v = FindValue(floats_, property)) {
        return *v;
    }
    return 0.0f;
}

void Material::SetColor(std::string_view property, const Color& value) {
    SetValue(colors_, property, value);
    UpdateParams();
}

Color Material::GetColor(std::string_view property) const {
    if (const Color* v = FindValue(colors_, property)) {
        return *v;
    }
    // The base colour is a multiplier, so its neutral value is white; other unset colours read as
    // black.
    if (property == "_BaseColor") {
        return Color::White();
    }
    return Color::Black();
}

void Material::SetTexture(std::string_view property, Texture* texture) {
    SetValue(textures_, property, texture);
    UpdateParams();
}

Texture* Material::GetTexture(std::string_view property) const {
    if (Texture* const* v = FindValue(textures_, property)) {
        return *v;
    }
    return nullptr;
}

// Tells an unset property from one set to 0, black or a null texture, which the getters cannot.
bool Material::HasProperty(std::string_view property) const {
    return FindValue(floats_, property) != nullptr || FindValue(colors_, property) != nullptr ||
           FindValue(textures_, property) != nullptr;
}

// The bend grows with the square of depth. With offsets 3 and -4 the length is 5: at depth 50, k
// is 0.5 and the result 1.25; at 100 it is 5, at 200 it is 20.
float Material::BendAt(float viewDepth) const {
    const float k = viewDepth / kBendDistance;
    return std::sqrt(params_.qOffset * params_.qOffset + params_.yOffset * params_.yOffset) * k * k;
}

// Each limit is loaded on its own, so a call made while another thread sets an offset may see some
// limits widened and others not yet.
Material::BendRange Material::bendRange() {
    BendRange range;
    range.length = bendLength.load(std::memory_order_relaxed);
    range.qLow = -bendLow[0].load(std::memory_order_relaxed);
    range.qHigh = bendHigh[0].load(std::memory_order_relaxed);
    range.yLow = -bendLow[1].load(std::memory_order_relaxed);
    range.yHigh = bendHigh[1].load(std::memory_order_relaxed);
    return range;
}

// Must run after every change to the lists, or draws keep using the old values.
void Material::UpdateParams() {
    params_.baseColor = GetColor("_BaseColor");
    params_.emission = GetColor("_Color");
    params_.tronPower = GetFloat("_TronPower");
    params_.qOffset = GetFloat("_QOffset");
    params_.yOffset = GetFloat("_yOffset");
    params_.mainTexture = GetTexture("_MainTex");
    // the range only ever widens, so culling by it stays on the safe side for every material
    const float length =
        std::sqrt(params_.qOffset * params_.qOffset + params_.yOffset * params_.yOffset);
    Widen(bendLength, length);
    Widen(bendHigh[0], params_.qOffset);
    Widen(bendLow[0], -params_.qOffset);
    Widen(bendHigh[1], params_.yOffset);
    Widen(bendLow[1], -params_.yOffset);
}

// Built on the first call and shared by every caller, so setting a property on it affects all who
// draw with it. The static owns it; callers must not delete it.
Material* Material::DefaultLit() {
    static Material material(Shader::Find("Lit"));
    return &material;
}

Material* Material::DefaultParticle() {
    static Material material(Shader::Find("Unlit/Additive"));
    return &material;
}

}  // namespace engine
