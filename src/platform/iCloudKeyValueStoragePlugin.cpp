/*
 * Keeps key-value pairs in memory and exchanges them with one JSON file. The first use fills the
 * map from the file; a save changes the map and notes its key as written. Synchronize rereads the
 * file, lays the noted keys over it, writes the result and copies it back into memory, so a saved
 * value is durable only once that call succeeds.
 */
#include "platform/iCloudKeyValueStoragePlugin.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "platform/gamesvc/CloudFolder.h"

namespace {

struct Store {
    static constexpr int kRuntimeRank = 50;
    static constexpr const char* kRuntimeName = "key-value cloud";
    std::map<std::string, std::string> values;
    // Keys saved since the last successful write; for these the value in memory beats the one in
    // the file.
    std::set<std::string> written;
    bool loaded = false;
};

Store& Get() {
    return engine::Runtime::Part<Store>();
}

bool Active() {
    return engine::Application::platform() == "ios";
}

std::filesystem::path File() {
    return platform::CloudFolder::Path() / "keyvalue.json";
}

// A missing or damaged file gives an empty map, and entries that are not strings are skipped.
std::map<std::string, std::string> ReadRemote() {
    std::map<std::string, std::string> remote;
    const auto text = platform::CloudFolder::Read(File());
    if (!text) {
        return remote;
    }
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // A discarded parse result is no object either, so this one test also covers broken text.
    if (!doc.is_object()) {
        engine::Debug::LogWarning("key-value cloud: keyvalue.json is damaged; it is ignored");
        return remote;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            remote[key] = value.get<std::string>();
        }
    }
    return remote;
}

void LoadOnce(Store& store) {
    if (!store.loaded) {
        store.values = ReadRemote();
        store.loaded = true;
    }
}

}  // namespace

void iCloudKeyValueStoragePlugin::Initialize() {
    if (Active()) {
        LoadOnce(Get());
    }
}

void iCloudKeyValueStoragePlugin::SaveData(const std::string& key, const std::string& value) {
    if (!Active()) {
        return;
    }
    Store& store = Get();
    // Loading replaces the whole map, so it must happen before the new value goes in.
    LoadOnce(store);
    store.values[key] = value;
    store.written.insert(key);
}

std::string iCloudKeyValueStoragePlugin::LoadData(const std::string& key) {
    if (!Active()) {
        return "";
    }
    Store& store = Get();
    LoadOnce(store);
    const auto it = store.values.find(key);
    return it == store.values.end() ? std::string() : it->second;
}

bool iCloudKeyValueStoragePlugin::Synchronize() {
    if (!Active()) {
        return true;
    }
    Store& store = Get();
    // The merge below takes the place of a first load. Without the flag, a later LoadOnce would
    // replace the map and drop pending values.
    store.loaded = true;
    // what others wrote comes in; what this run wrote since the last time wins
    std::map<std::string, std::string> merged = ReadRemote();
    // With a=1 and b=2 in the file and a=5 saved here, the merge holds a=5 and b=2.
    for (const std::string& key : store.written) {
        merged[key] = store.values[key];
    }
    bool durable = true;
    // With nothing pending the file is left untouched and the call still reports success.
    if (!store.written.empty()) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        for (const auto& [key, value] : merged) {
            doc[key] = value;
        }
        durable = platform::CloudFolder::WriteAtomically(File(), doc.dump(1));
    }
    // After a failed write the keys stay noted, so the next call lays them over the file again.
    if (durable) {
        store.written.clear();
    }
    for (const auto& [key, value] : merged) {
        if (!store.written.contains(key)) {
            store.values[key] = value;
        }
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Emit("keyvalue", {{"event", "synchronize"}, {"durable", durable}});
    }
    return durable;
}

void iCloudKeyValueStoragePlugin::DeleteData() {
    if (!Active()) {
        return;
    }
    Store& store = Get();
    store.values.clear();
    store.written.clear();
    // Marks the empty map as loaded, so the next access does not read the file back in.
    store.loaded = true;
    platform::CloudFolder::WriteAtomically(File(), "{}");
}
