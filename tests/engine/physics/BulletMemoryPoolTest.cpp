/*
 * Checks which freed blocks the pool keeps for reuse and that blocks of many sizes are aligned and
 * writable. The pool is reached through static calls, so the tests compare its count of kept
 * blocks with one taken just before, not with a fixed number.
 */
#include "engine/physics/BulletMemoryPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

bool AlignedTo(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(BulletMemoryPoolTest, AFreedBlockComesBackForItsSizeOnly) {
    void* node = BulletMemoryPool::Allocate(48, 16);
    std::memset(node, 0xAB, 48);
    const std::size_t keptBefore = BulletMemoryPool::keptBlocks();
    BulletMemoryPool::Free(node);
    EXPECT_EQ(BulletMemoryPool::keptBlocks(), keptBefore + 1);

    void* other = BulletMemoryPool::Allocate(200, 16);  // another size keeps its own list
    EXPECT_NE(other, node);
    // 40 rounds up to 48, so the request is met by the block just freed and the count drops back.
    void* again = BulletMemoryPool::Allocate(40, 16);  // the same 16-byte class as 48
    EXPECT_EQ(again, node);
    EXPECT_EQ(BulletMemoryPool::keptBlocks(), keptBefore);
    BulletMemoryPool::Free(again);
    BulletMemoryPool::Free(other);
    BulletMemoryPool::Free(nullptr);
}

TEST(BulletMemoryPoolTest, EveryBlockIsAlignedAndLargeOnesGoBackToTheHeap) {
    struct Case {
        std::size_t size;
        int alignment;
    };
    // 16 and 17, and 2048 and 2049, sit on either side of a size step; size 0 must still yield a
    // block.
    const std::vector<Case> cases = {{0, 16},    {1, 4},     {16, 16},  {17, 16},
                                     {2048, 16}, {2049, 16}, {100, 64}, {5000, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        void* block = BulletMemoryPool::Allocate(c.size, c.alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(
            AlignedTo(block, std::max<std::size_t>(16, static_cast<std::size_t>(c.alignment))));
        std::memset(block, 0x5A, c.size);  // the whole size is usable (the sanitizer checks)
        const std::size_t keptBefore = BulletMemoryPool::keptBlocks();
        BulletMemoryPool::Free(block);
        // A block is kept only if both its size and its alignment are small enough: 100 bytes
        // aligned to 64 are not kept.
        const bool kept = c.alignment <= 16 && c.size <= BulletMemoryPool::kLargestKept;
        EXPECT_EQ(BulletMemoryPool::keptBlocks(), keptBefore + (kept ? 1 : 0));
    }
}

}  // namespace
}  // namespace engine
