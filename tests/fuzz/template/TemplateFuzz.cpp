// libFuzzer target for templates and scenes as a modder or a damaged file
// would give them: the text is read as the template loader reads it, then
// built and resolved against every component class of the game, as
// --check-assets does (no component code runs). A broken document must be
// refused with an AssetError; any other exception escapes and is a finding.
// Whether it loads or not, no object it built may be left behind. A scene's
// settings go through the renderer's settings reader, which reports problems
// and never throws.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetQuiet(true);  // missing resources are logged on every run
    engine::Runtime::Restart();     // one headless run holds every input's objects
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return 0;  // the loader refuses these before anything is built
    }
    engine::World& world = engine::World::Get();
    const size_t before = world.objectCount();
    try {
        engine::ValidateDocument(document, "template fuzz");
    } catch (const engine::AssetError&) {
    }
    if (world.objectCount() != before) {
        __builtin_trap();
    }
    if (const auto settings = document.find("settings"); settings != document.end()) {
        engine::RenderSettings::Apply(*settings);
    }
    return 0;
}
