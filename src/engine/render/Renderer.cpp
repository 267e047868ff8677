/*
 * Keeps a renderer listed in the runtime's index while it is enabled and works out which material
 * each sub-mesh draws with. Changes that can move its bounds go through FieldWritten, which queues
 * it for another placement. Own copies are held by instances_ but sit in the sharedMaterials
 * slots, so MaterialFor finds them like any shared material.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

VONDREL_REGISTER(Renderer) {
    cls.Field("materials", &Renderer::sharedMaterials);
    cls.Field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() = default;
Renderer::Renderer(Kind kind) : kind_(kind) {}
Renderer::~Renderer() {
    // Does nothing when OnDisable has already taken it out.
    RenderRegistry::renderers().Remove(this);
}

void Renderer::OnEnable() {
    RenderRegistry::renderers().Add(this);
}

void Renderer::OnDisable() {
    RenderRegistry::renderers().Remove(this);
}

void Renderer::SetDeferredPose(DeferredPose* source) {
    if (deferredPose_ != source) {
        deferredPose_ = source;
        FieldWritten();  // bucketed by where it can turn to instead
    }
}

void Renderer::FieldWritten() {
    // A negative slot means it is not listed; Add queues it anyway when it joins.
    if (registrySlot_ >= 0) {
        RenderRegistry::renderers().Queue(this);
    }
}

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(material);
    } else {
        sharedMaterials.front() = material;
    }
}

Material* Renderer::MakeInstance(std::size_t index) {
    if (index >= sharedMaterials.size()) {
        sharedMaterials.resize(index + 1, nullptr);
    }
    // Taken after the resize, which could move the elements and leave the reference dangling.
    Material*& slot = sharedMaterials[index];
    for (const auto& own : instances_) {
        if (own.get() == slot) {
            return slot;  // already this renderer's copy
        }
    }
    const Material* source = slot != nullptr ? slot : DefaultMaterial();
    instances_.push_back(source->Clone());
    slot = instances_.back().get();
    return slot;
}

Material* Renderer::material() {
    return MakeInstance(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> own;
    // Runs at least once, so a renderer without materials gets its own copy of the default.
    for (std::size_t i = 0; i < std::max<std::size_t>(sharedMaterials.size(), 1); ++i) {
        own.push_back(MakeInstance(i));
    }
    return own;
}

Material* Renderer::MaterialFor(int subMesh) const {
    if (sharedMaterials.empty()) {
        return DefaultMaterial();
    }
    // With two materials, sub-mesh 5 draws with index 1.
    const auto i = std::min(static_cast<std::size_t>(subMesh), sharedMaterials.size() - 1);
    Material* m = sharedMaterials[i];
    return m != nullptr ? m : DefaultMaterial();
}

Material* Renderer::DefaultMaterial() const {
    return Material::DefaultLit();
}

}  // namespace engine
