/*
 * Pins how a block pool rounds requests up to size classes and reuses freed memory. Free puts a
 * block on the list of its class, and a later Allocate of that class takes it from there, while
 * blocks above the largest class are not kept. The tests follow this through keptBlocks, which
 * counts the waiting blocks, and by comparing addresses. The last test reaches the pool through
 * BlockPoolAllocator instead of making one of its own.
 */
#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

TEST(BlockPoolTest, SizesRoundUpToTheirClassAndLargeOnesKeepTheirOwn) {
    BlockPool pool;
    struct Case {
        std::size_t asked;
        std::size_t held;
    };
    const std::vector<Case> cases = {{0, 16},        {1, 16},        {16, 16},
                                     {17, 32},       {4096, 4096},   {4097, 8192},
                                     {65536, 65536}, {65537, 65537}, {200000, 200000}};
    for (const Case& c : cases) {
        EXPECT_EQ(BlockPool::RoundUp(c.asked), c.held) << c.asked;
        void* block = pool.Allocate(c.asked);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        EXPECT_EQ(BlockPool::SizeOf(block), c.held) << c.asked;
        std::memset(block, 0x5A, c.held);  // the whole class is usable
        pool.Free(block);
    }
    pool.Free(nullptr);
    EXPECT_EQ(BlockPool::SizeOf(nullptr), 0u);
    // Each case frees its block before the next one asks, so 0, 1 and 16 share a single block; the
    // two sizes above 65536 leave nothing behind.
    EXPECT_EQ(pool.keptBlocks(), 5u) << "one per class of 16, 32, 4096, 8192 and 65536";
}

TEST(BlockPoolTest, AFreedBlockComesBackForItsClassOnlyAndLargeOnesAreNotKept) {
    BlockPool pool;
    void* block = pool.Allocate(300);
    pool.Free(block);
    EXPECT_EQ(pool.keptBlocks(), 1u);
    void* other = pool.Allocate(100);  // the 128-byte class keeps its own list
    EXPECT_NE(other, block);
    void* again = pool.Allocate(511);  // 300 and 511 are both of the 512-byte class
    EXPECT_EQ(again, block);
    EXPECT_EQ(pool.keptBlocks(), 0u);

    pool.Free(pool.Allocate(BlockPool::kLargestKept + 1));
    EXPECT_EQ(pool.keptBlocks(), 0u);
    pool.Free(again);
    pool.Free(other);
}

TEST(BlockPoolTest, KeepFillsAClassUpToACount) {
    BlockPool pool;
    constexpr std::size_t kSize = 3000;  // the 4096-byte class
    pool.Keep(kSize, 5);
    EXPECT_EQ(pool.keptBlocks(), 5u);
    pool.Keep(kSize, 3);  // as many wait already: nothing new
    // 6000 bytes belong to the 8192-byte class, so these two blocks add to the five of the
    // 4096-byte class.
    pool.Keep(kSize * 2, 2);
    EXPECT_EQ(pool.keptBlocks(), 7u);
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i) {
        blocks.push_back(pool.Allocate(kSize));
    }
    EXPECT_EQ(pool.keptBlocks(), 2u) << "the five came from the list";
    for (void* b : blocks) {
        pool.Free(b);
    }
    EXPECT_EQ(pool.keptBlocks(), 7u);
}

TEST(BlockPoolTest, SharedStateFromTheAllocatorLivesInOneKeptBlock) {
    struct Payload {
        int value[20];
    };
    const BlockPoolAllocator<Payload> allocator;
    void* first = nullptr;
    {
        auto shared = std::allocate_shared<Payload>(allocator);
        shared->value[19] = 7;
        // Kept for its address alone, as the payload is gone after the brace. allocate_shared puts
        // payload and reference counts into one allocation, so an equal address later means that
        // the whole block came back.
        first = shared.get();
    }
    const auto again = std::allocate_shared<Payload>(allocator);
    EXPECT_EQ(again.get(), first);
}

}  // namespace
}  // namespace engine
