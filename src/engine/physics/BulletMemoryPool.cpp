#include "engine/physics/BulletMemoryPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kPoolGrain = 16;  // size classes and the header, a multiple of max_align_t
constexpr std::size_t kPoolClasses = BulletMemoryPool::kLargestKept / kPoolGrain;
constexpr std::uint32_t kUnpooled = 0;  // a block freed straight back to the heap

// just before each block: where its memory starts and which free list takes it back
struct alignas(kPoolGrain) BlockHeader {
    void* raw;
    std::uint32_t sizeClass;
};
static_assert(sizeof(BlockHeader) == kPoolGrain);

struct KeptBlock {
    KeptBlock* next;
};

struct KeptBlocks {
    std::mutex mutex;
    std::array<KeptBlock*, kPoolClasses + 1> free{};  // by size class, 1..kPoolClasses
    std::size_t kept = 0;
};

// never destroyed: Bullet may free a block after static destructors have run
KeptBlocks& KeptBlocksOfBullet() {
    static KeptBlocks* pool = new KeptBlocks;
    return *pool;
}

BlockHeader* BlockHeaderOf(void* block) {
    return static_cast<BlockHeader*>(block) - 1;
}

}  // namespace

void BulletMemoryPool::Install() {
#if !defined(__SANITIZE_ADDRESS__)
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(&BulletMemoryPool::Allocate, &BulletMemoryPool::Free);
        return true;
    }();
    static_cast<void>(installed);
#endif
}

void* BulletMemoryPool::Allocate(std::size_t size, int alignment) {
    const std::size_t align =
        std::max<std::size_t>(kPoolGrain, static_cast<std::size_t>(alignment));
    if (align == kPoolGrain && size <= kLargestKept) {
        const std::size_t sizeClass =
            (std::max<std::size_t>(size, 1) + kPoolGrain - 1) / kPoolGrain;
        KeptBlocks& pool = KeptBlocksOfBullet();
        {
            std::lock_guard lock(pool.mutex);
            if (KeptBlock* block = pool.free[sizeClass]) {
                pool.free[sizeClass] = block->next;
                --pool.kept;
                return block;
            }
        }
        // malloc's blocks are aligned to max_align_t (16 here), so the header keeps the block
        // aligned
        void* raw = std::malloc(kPoolGrain + sizeClass * kPoolGrain);
        if (raw == nullptr) {
            throw std::bad_alloc();
        }
        auto* header = static_cast<BlockHeader*>(raw);
        header->raw = raw;
        header->sizeClass = static_cast<std::uint32_t>(sizeClass);
        return header + 1;
    }
    void* raw = std::malloc(sizeof(BlockHeader) + align + size);
    if (raw == nullptr) {
        throw std::bad_alloc();
    }
    const auto first = reinterpret_cast<std::uintptr_t>(raw) + sizeof(BlockHeader);
    void* block = reinterpret_cast<void*>((first + align - 1) & ~(align - 1));
    BlockHeader* header = BlockHeaderOf(block);
    header->raw = raw;
    header->sizeClass = kUnpooled;
    return block;
}

void BulletMemoryPool::Free(void* block) {
    if (block == nullptr) {
        return;
    }
    const BlockHeader* header = BlockHeaderOf(block);
    if (header->sizeClass == kUnpooled) {
        std::free(header->raw);
        return;
    }
    KeptBlocks& pool = KeptBlocksOfBullet();
    std::lock_guard lock(pool.mutex);
    auto* freed = static_cast<KeptBlock*>(block);
    freed->next = pool.free[header->sizeClass];
    pool.free[header->sizeClass] = freed;
    ++pool.kept;
}

std::size_t BulletMemoryPool::keptBlocks() {
    KeptBlocks& pool = KeptBlocksOfBullet();
    std::lock_guard lock(pool.mutex);
    return pool.kept;
}

}  // namespace engine
