#pragma once
// What a template or scene being loaded knows while its fields are set: the
// document's name for error messages and how to resolve object references.
//
// References are paths: "Canvas/TimeText" from the top of the document (a
// template's root object is "."), "./Col" from the object the component sits on.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// A broken template, scene or asset; the message names the file, object and field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    /// document: "template Prefab/Coin" or "scene Scenes/MenuScene".
    LoadContext(std::string document, GameObject* templateRoot,
                const std::vector<GameObject*>* sceneRoots);

    const std::string& document() const { return document_; }
    void SetCurrent(GameObject* object, std::string componentClass);
    GameObject* current() const { return current_; }

    /// Resolves a reference path; an empty path gives nullptr. Throws AssetError.
    GameObject* ResolveObject(std::string_view path, std::string_view field) const;
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    /// "template Prefab/Coin: object Coin/Col"
    std::string Where() const;

private:
    std::string document_;
    GameObject* templateRoot_;
    const std::vector<GameObject*>* sceneRoots_;
    GameObject* current_ = nullptr;
    std::string componentClass_;
};

}  // namespace engine
