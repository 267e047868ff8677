/*
 * Gives loading code its error messages and its object lookup. SetCurrent moves the context along
 * as objects and components are processed, Where turns that position into text, and Fail throws it
 * as an AssetError. ResolveObject uses the same position for relative paths.
 */
#include "engine/core/LoadContext.h"

#include "engine/core/GameObject.h"

namespace engine {

LoadContext::LoadContext(std::string document, GameObject* templateRoot,
                         const std::vector<GameObject*>* sceneRoots)
    : document_(std::move(document)), templateRoot_(templateRoot), sceneRoots_(sceneRoots) {}

void LoadContext::SetCurrent(GameObject* object, std::string componentClass) {
    current_ = object;
    componentClass_ = std::move(componentClass);
}

std::string LoadContext::Where() const {
    std::string where = document_;
    if (current_ != nullptr) {
        where += ": object " + current_->transform()->path();
    }
    if (!componentClass_.empty()) {
        where += ": " + componentClass_;
    }
    return where;
}

void LoadContext::Fail(std::string_view field, std::string_view problem) const {
    throw AssetError(Where() + ": field " + std::string(field) + " " + std::string(problem));
}

// A template root takes precedence over scene roots, and "." resolves only when there is one. The
// root list is read at call time, so it may be filled after construction, but must outlive this
// context.
GameObject* LoadContext::ResolveObject(std::string_view path, std::string_view field) const {
    if (path.empty()) {
        return nullptr;
    }
    Transform* found = nullptr;
    if (path == ".") {
        found = templateRoot_ != nullptr ? templateRoot_->transform() : nullptr;
    } else if (path.starts_with("./")) {
        found = current_ != nullptr ? current_->transform()->Find(path.substr(2)) : nullptr;
    } else if (templateRoot_ != nullptr) {
        found = templateRoot_->transform()->Find(path);
    } else if (sceneRoots_ != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        // Root names may repeat, so the search goes on until one root contains the rest of the
        // path. "Canvas/TimeText" splits into "Canvas", matched against the roots, and "TimeText",
        // looked up below the match.
        for (GameObject* root : *sceneRoots_) {
            if (root->name() == first) {
                found = slash == std::string_view::npos
                            ? root->transform()
                            : root->transform()->Find(path.substr(slash + 1));
                if (found != nullptr) {
                    break;
                }
            }
        }
    }
    if (found == nullptr) {
        Fail(field, "names object '" + std::string(path) + "', which does not exist");
    }
    return found->gameObject();
}

}  // namespace engine
