#pragma once
// SQLite's memory from a block pool of its own: the buffers a save's statement, its
// pages and its commit take are freed back to free lists and taken again by the next
// save, so a save in a ride frame costs the heap nothing once the sizes have been seen.
// SQLite takes its allocator before its first use only, so this is installed when the
// program loads.

#include <cstddef>

namespace engine {

class SqliteMemory {
public:
    /// True when SQLite allocates from the pool (false where it had started before).
    static bool installed();
    /// Blocks SQLite freed, waiting for its next allocations.
    static std::size_t keptBlocks();
    /// Makes sure a block for a record of bytes waits for SQLite, so that the first write
    /// of a text that size (a save) finds its buffer kept.
    static void KeepRoomForRecord(std::size_t bytes);
};

}  // namespace engine
