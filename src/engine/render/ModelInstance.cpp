/*
 * Keeps the objects built from a Model in step with two template fields and two setters. Reading
 * the model field discards the nodes built so far and builds new ones without waking them, while
 * SetModel destroys the old ones and builds live ones. Both paths end in Build, whose built_ flag
 * stops Awake from building a second set. Material changes go through ApplyMaterials, which
 * rewrites the existing renderers and builds nothing.
 */
#include "engine/render/ModelInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace engine {

template <>
struct FieldCodec<ModelInstance::ModelField> {
    static void Read(const nlohmann::json& j, ModelInstance::ModelField& v, LoadContext& ctx,
                     std::string_view f) {
        Model* model = nullptr;
        FieldCodec<Model*>::Read(j, model, ctx, f);
        ModelInstance& owner = *v.owner;
        for (GameObject* node : owner.nodes_) {
            World::Get().DiscardUnactivated(node);  // an override replaces the template's model
        }
        // Build leaves nodes_ as it is when the model is null, so the discarded pointers have to
        // be dropped here.
        owner.nodes_.clear();
        v.value = model;
        // the template is still being built: it wakes the nodes with everything else
        owner.Build(false);
    }
    static nlohmann::json Write(const ModelInstance::ModelField& v) {
        return FieldCodec<Model*>::Write(v.value);
    }
};

template <>
struct FieldCodec<ModelInstance::MaterialField> {
    static void Read(const nlohmann::json& j, ModelInstance::MaterialField& v, LoadContext& ctx,
                     std::string_view f) {
        FieldCodec<Material*>::Read(j, v.value, ctx, f);
        // Does nothing while no model is set; Build then hands the material to Instantiate. So the
        // two fields may be read in either order.
        v.owner->ApplyMaterials();
    }
    static nlohmann::json Write(const ModelInstance::MaterialField& v) {
        return FieldCodec<Material*>::Write(v.value);
    }
};

VONDREL_REGISTER(ModelInstance) {
    cls.FieldsFirst();
    cls.Field("model", &ModelInstance::model_);
    cls.Field("material", &ModelInstance::material_);
}

ModelInstance::ModelInstance() = default;

void ModelInstance::Awake() {
    if (!built_) {
        Build(true);
    }
}

void ModelInstance::SetModel(const Model* model) {
    for (GameObject* node : nodes_) {
        node->SetActive(false);  // gone from view now, destroyed at the end of the frame
        GameObject::Destroy(node);
    }
    nodes_.clear();
    model_.value = const_cast<Model*>(model);
    Build(true);
}

void ModelInstance::SetMaterialOverride(Material* material) {
    material_.value = material;
    ApplyMaterials();
}

void ModelInstance::Build(bool activate) {
    built_ = true;
    if (model_.value != nullptr) {
        nodes_ = model_.value->Instantiate(transform(), material_.value, activate);
    }
}

void ModelInstance::ApplyMaterials() {
    if (model_.value == nullptr) {
        return;
    }
    for (GameObject* node : nodes_) {
        for (MeshRenderer* r : node->GetComponentsInChildren<MeshRenderer>(true)) {
            if (material_.value != nullptr) {
                r->sharedMaterials = {material_.value};
                continue;
            }
            // With no override, the renderer's mesh is looked up by pointer, and its index also
            // selects the material list. A renderer that shows some other mesh keeps what it has.
            for (std::size_t i = 0; i < model_.value->meshes().size(); ++i) {
                if (model_.value->meshes()[i].get() == r->mesh) {
                    r->sharedMaterials = model_.value->MaterialsOf(static_cast<int>(i));
                }
            }
        }
    }
}

}  // namespace engine
