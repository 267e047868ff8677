#pragma once
// The key-value cloud stand-in of the ios flavour: string keys and values kept
// in memory until Synchronize, which merges them into keyvalue.json in the cloud
// folder (this run's writes win) and brings in what other installations wrote.
// On every other flavour its operations do nothing and LoadData returns "".

#include <string>

class iCloudKeyValueStoragePlugin {
public:
    static void Initialize();
    static void SaveData(const std::string& key, const std::string& value);
    /// "" for a missing key.
    static std::string LoadData(const std::string& key);
    /// Makes the written values durable and brings in remote changes; false when
    /// the cloud copy could not be written (the values stay pending).
    static bool Synchronize();
    /// Forgets every key, here and in the cloud copy.
    static void DeleteData();
};
