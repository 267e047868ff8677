/*
 * Turns a resource path and an asset type into a loaded asset. Load looks in the run's cache
 * first; on a miss LoadUncached lets Locate find the file under the root and hands it to the
 * loader registered for the type. Loaders and root last for the process, while the cache belongs
 * to the runtime and owns the assets whose raw pointers Load returns. Each of the two has its own
 * mutex, and Load takes the cache's before the state's.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};

// where assets are and how each type loads: set up once for the process
struct State {
    std::filesystem::path root = VONDREL_ASSETS_DIR;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::recursive_mutex mutex;
};

// Built on first use, so a loader registered by a static initialiser finds the state ready
// whatever the order of initialisation.
State& Get() {
    static State state;
    return state;
}

// what this run loaded (a material the game changes stays changed only for the run)
// a cached asset is found by a view of its path: a lookup builds no string
struct AssetKeyLess {
    using is_transparent = void;
    using View = std::pair<std::type_index, std::string_view>;
    static View AsView(const std::pair<std::type_index, std::string>& key) {
        return {key.first, key.second};
    }
    static View AsView(const View& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return AsView(a) < AsView(b);
    }
};

// Load holds this mutex while a loader runs; being recursive, it lets that loader call Load for
// another asset on the same thread.
struct Cache {
    static constexpr int kRuntimeRank = 10;
    static constexpr const char* kRuntimeName = "asset cache";
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>, AssetKeyLess> assets;
    std::recursive_mutex mutex;
};

Cache& RunCache() {
    return Runtime::Part<Cache>();
}

// resource paths come from content and, through the profile, from outside:
// refuse anything that could leave the assets folder
bool SafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The loop also runs with start equal to the size, so the empty part after the slash in "a/"
    // is seen and refused, as is the one in "a//b".
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string_view part = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::unique_ptr<Asset> LoadTextAsset(const std::filesystem::path& file, std::string_view) {
    auto asset = std::make_unique<TextAsset>();
    asset->text = Resources::ReadFile(file);
    return asset;
}

const bool textLoaderRegistered = [] {
    Resources::RegisterLoader<TextAsset>({".xml", ".txt", ".csv", ".json"}, LoadTextAsset);
    return true;
}();

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    {
        // The lock ends before ClearCache takes the cache's mutex: Load locks the cache first and
        // the state second, and the opposite order here could deadlock.
        std::lock_guard lock(Get().mutex);
        Get().root = std::move(root);
    }
    ClearCache();
}

const std::filesystem::path& Resources::Root() {
    return Get().root;
}

std::string Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AssetError("cannot read " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader) {
    std::lock_guard lock(Get().mutex);
    // A second registration for the same type replaces the first.
    Get().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

const Resources::Loader* Resources::LoaderForExtension(std::string_view extension,
                                                       std::type_index* typeOut) {
    std::lock_guard lock(Get().mutex);
    for (const auto& [type, entry] : Get().loaders) {
        for (const auto& ext : entry.extensions) {
            if (ext == extension) {
                if (typeOut != nullptr) {
                    *typeOut = type;
                }
                // The address stays good when more types are added, since an unordered_map does
                // not move its elements on a rehash.
                return &entry.load;
            }
        }
    }
    return nullptr;
}

std::filesystem::path Resources::Locate(std::type_index type, std::string_view path) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    const auto it = s.loaders.find(type);
    if (it == s.loaders.end() || !SafeResourcePath(path)) {
        return {};
    }
    // The order of registration decides: with both a.xml and a.txt present, a TextAsset "a" comes
    // from a.xml. The extension is appended, so a dot in the name survives.
    for (const auto& ext : it->second.extensions) {
        std::filesystem::path file = s.root / (std::string(path) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return {};
}

std::unique_ptr<Asset> Resources::LoadUncached(std::type_index type, std::string_view path) {
    const std::filesystem::path file = Locate(type, path);
    if (file.empty()) {
        throw AssetError("resource " + std::string(path) + " does not exist");
    }
    // The loader is copied out under the lock and called without it, so a slow load does not hold
    // up lookups of the state.
    Loader load;
    {
        std::lock_guard lock(Get().mutex);
        load = Get().loaders.at(type).load;
    }
    std::unique_ptr<Asset> asset = load(file, path);
    if (!asset) {
        throw AssetError("resource " + std::string(path) + " did not load");
    }
    asset->path_ = std::string(path);
    return asset;
}

Asset* Resources::Load(std::type_index type, std::string_view path) {
    Cache& cache = RunCache();
    std::lock_guard lock(cache.mutex);
    if (const auto it = cache.assets.find(AssetKeyLess::View(type, path));
        it != cache.assets.end()) {
        return it->second.get();
    }
    try {
        std::unique_ptr<Asset> asset = LoadUncached(type, path);
        Asset* raw = asset.get();
        // The map owns the asset from here on; raw stays valid until the cache is cleared or
        // destroyed, because moving the unique_ptr leaves the asset where it is.
        cache.assets.emplace(std::make_pair(type, std::string(path)), std::move(asset));
        return raw;
    } catch (const std::exception& e) {
        // A failure is not cached, so the next Load of this path tries the file again and logs
        // again if it still fails.
        Debug::LogWarning(e.what());
        return nullptr;
    }
}

void Resources::ClearCache() {
    if (Cache* cache = Runtime::FindPart<Cache>()) {  // none outside a runtime
        std::lock_guard lock(cache->mutex);
        // Destroys the assets, so pointers that Load returned earlier must not be used afterwards.
        cache->assets.clear();
    }
}

}  // namespace engine
