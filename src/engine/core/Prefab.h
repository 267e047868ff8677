#pragma once
// Object templates: JSON documents that describe a hierarchy of objects with
// their components and fields (docs/architecture.md shows the format).
// Instantiating one builds the whole tree, sets every field, then runs Awake
// and OnEnable on it, so references between its objects are ready in Awake.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class GameObject;
class Transform;

class Prefab : public Asset {
public:
    nlohmann::json document;
};

/// Builds a template under parent (local pose as the template says); nullptr and
/// a log line when the template is broken.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
/// As Instantiate, but throws AssetError naming the file, object and field.
GameObject* InstantiateOrThrow(const Prefab* prefab, Transform* parent = nullptr);

/// Builds and resolves a document without running any component code, then
/// discards it. Throws AssetError. For --check-assets.
void ValidateDocument(const nlohmann::json& document, std::string_view description);

/// Builds the objects of a scene document at the top of the hierarchy; callers
/// activate the returned roots. Throws AssetError after discarding what it built.
std::vector<GameObject*> BuildSceneObjects(const nlohmann::json& document,
                                           std::string_view description);

}  // namespace engine
