#pragma once
// Puts a model's nodes under this object, keeping their names, so child paths
// such as "Sheet", "WheelFront" or "Bip001/Bip001 Pelvis" find them:
//
//   {"name": "Bike", "components": [
//      {"class": "ModelInstance", "model": "Models/Bikes/Bike0"},
//      {"class": "BikeParts", "seat": "./Sheet"}]}
//
// In a template the nodes are built when the "model" field is set, before any
// other component's fields, so references into them resolve from anywhere in
// the document and they wake with the rest of the template. "material" (a .mat)
// replaces every material of the model on this copy's renderers, so many
// models can share one material.

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Material;
class Model;

class ModelInstance : public Component {
    VONDREL_CLASS(ModelInstance)
public:
    ModelInstance();

    const Model* model() const { return model_.value; }
    /// Replaces the nodes built so far with the model's (nullptr: none). The new
    /// nodes wake at once on an object that is already in the scene.
    void SetModel(const Model* model);
    Material* materialOverride() const { return material_.value; }
    /// Makes every renderer of the nodes draw with material (nullptr: the model's own).
    void SetMaterialOverride(Material* material);
    /// The objects made for the model's top nodes.
    const std::vector<GameObject*>& nodes() const { return nodes_; }

    void Awake() override;

    // template fields: they act on their owner as they are set
    struct ModelField {
        ModelInstance* owner;
        Model* value = nullptr;
    };
    struct MaterialField {
        ModelInstance* owner;
        Material* value = nullptr;
    };

private:
    void Build(bool activate);
    void ApplyMaterials();

    ModelField model_{this};
    MaterialField material_{this};
    std::vector<GameObject*> nodes_;
    bool built_ = false;
    friend struct FieldCodec<ModelField>;
    friend struct FieldCodec<MaterialField>;
};

}  // namespace engine
