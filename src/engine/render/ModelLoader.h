#pragma once
// Turns a glTF 2.0 document (tinygltf) into a Model. Every accessor is checked
// against its buffer before it is read, so a damaged file is an AssetError.

#include <filesystem>
#include <memory>

namespace engine {

class Model;

class ModelLoader {
public:
    /// Files above this are refused before they are parsed.
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    static std::unique_ptr<Model> Load(const std::filesystem::path& file);
};

}  // namespace engine
