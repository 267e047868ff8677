#pragma once
// What the games-service stand-in hands back for a saved game: its name, its
// metadata and the version it was opened at, and the status of each answer.

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

enum class SavedGameRequestStatus {
    Success,
    /// The service could not be reached (the scripted failures answer this).
    TimeoutError,
    /// The player is not signed in.
    AuthenticationError,
    /// The saved game is not open, or its name is not acceptable.
    BadInputError,
    InternalError,
};

const char* StatusName(SavedGameRequestStatus status);

/// Where an open reads from; the stand-in has one store, so both read the cloud folder.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

/// Which copy wins when two installations committed over the same opened version.
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseLastKnownGood };

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    std::chrono::milliseconds totalTimePlayed{0};
    /// When the service stored the copy, UTC.
    std::chrono::system_clock::time_point lastModifiedTimestamp{};
    /// The copy holds bytes (a saved game that was opened but never written has none).
    bool hasData = false;
};

struct SavedGame {
    SavedGameMetadata metadata;
    /// The service's version of the copy when it was opened; a commit over a
    /// version someone else replaced meanwhile becomes a conflicting copy.
    std::uint64_t version = 0;
    bool isOpen = false;
};

/// A commit's changes to the metadata.
struct SavedGameMetadataUpdate {
    std::string description;
    std::chrono::milliseconds playedTime{0};
};

}  // namespace platform
