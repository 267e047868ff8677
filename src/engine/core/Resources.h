#pragma once
// Content by resource path without extension, from the assets folder:
// Resources::Load<TextAsset>("BikeData/BikeDataXml") reads assets/BikeData/BikeDataXml.xml.
// Every asset type registers a loader with the extensions it reads; loaded
// assets are cached and live until the end of the process.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    /// --check-assets: reads now whatever the loader left for later use (a
    /// picture's pixels) and throws AssetError when that part is broken.
    virtual void CheckWhole() const {}
    /// The resource path it was loaded from ("Sounds/UI/sfx_button").
    const std::string& path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
};

/// Any text file: XML tables, JSON lists, plain text.
class TextAsset : public Asset {
public:
    std::string text;
};

class Resources {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file,
                                                        std::string_view resourcePath)>;

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// nullptr (and a log line naming the path) when the resource does not exist
    /// or does not load.
    template <class T>
    static T* Load(std::string_view path) {
        return static_cast<T*>(Load(typeid(T), path));
    }
    static Asset* Load(std::type_index type, std::string_view path);
    /// The file a resource path maps to for a type, or empty.
    static std::filesystem::path Locate(std::type_index type, std::string_view path);

    /// A loader for type T from files with these extensions (".wav", ".ogg").
    /// The loader may throw AssetError; Load then logs it and returns nullptr.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
    }
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader);
    /// The loader that reads this extension, for --check-assets.
    static const Loader* LoaderForExtension(std::string_view extension,
                                            std::type_index* typeOut = nullptr);
    /// Loads a file directly (also reporting errors by exception), for --check-assets.
    static std::unique_ptr<Asset> LoadUncached(std::type_index type, std::string_view path);
    /// Drops the cache (tests).
    static void ClearCache();
    static std::string ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
