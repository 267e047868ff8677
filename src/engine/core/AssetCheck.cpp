/*
 * Loads every asset file under the resource root without the cache and reports those that throw.
 * JSON documents are validated as scenes or templates, other files go through the loader for their
 * extension, and a failure is confined to its own file so that one pass lists them all.
 */
#include "engine/core/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

namespace engine {

int CheckAssets(std::ostream& out) {
    const std::filesystem::path root = Resources::Root();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes reports comparable between runs.
    std::sort(files.begin(), files.end());
    int broken = 0;
    int checked = 0;
    for (const auto& file : files) {
        const std::string ext = file.extension().string();
        // Resource names are relative, without extension: scenes/Menu.json becomes scenes/Menu.
        std::string resource =
            std::filesystem::relative(file, root).replace_extension().generic_string();
        try {
            // The stem of X.slice.json is X.slice, which still has an extension.
            if (ext == ".json" && file.stem().has_extension()) {
                continue;  // a sidecar such as X.slice.json, read with the asset it belongs to
            }
            if (ext == ".json") {
                const auto asset = Resources::LoadUncached(typeid(Prefab), resource);
                const auto* doc = static_cast<const Prefab*>(asset.get());
                const bool scene = doc->document.contains("objects");
                ValidateDocument(doc->document, (scene ? "scene " : "template ") + resource);
                ++checked;
                continue;
            }
            std::type_index type = typeid(void);
            // Also fills in the type that LoadUncached needs below.
            if (Resources::LoaderForExtension(ext, &type) == nullptr) {
                continue;  // a file no loader reads (sources, notes)
            }
            Resources::LoadUncached(type, resource)->CheckWhole();
            ++checked;
        } catch (const std::exception& e) {
            out << "broken: " << e.what() << '\n';
            ++broken;
        }
    }
    // Broken files are not among the checked: ten assets with two failures print 8 and 2.
    out << "checked " << checked << " assets, " << broken << " broken\n";
    return broken;
}

}  // namespace engine
