#pragma once
// Bullet's memory, kept for reuse: a block Bullet frees goes to a free list of its
// size and comes back at its next allocation of that size, so the broadphase's tree
// nodes and a pair's collision algorithm cost no heap allocation in a ride frame.
// Installed once for the process, before the first physics world is made.

#include <cstddef>

namespace engine {

class BulletMemoryPool {
public:
    /// Blocks up to this size are kept; larger ones go back to the heap when freed.
    static constexpr std::size_t kLargestKept = 2048;

    /// Makes Bullet allocate through Allocate and Free (a second call does nothing).
    /// Sanitized builds keep Bullet on the heap, where a stale pointer is caught.
    static void Install();

    /// A block of size bytes aligned to alignment (a power of two).
    static void* Allocate(std::size_t size, int alignment);
    /// Takes back a block from Allocate; nullptr is ignored.
    static void Free(void* block);
    /// Blocks on the free lists (tests).
    static std::size_t keptBlocks();
};

}  // namespace engine
