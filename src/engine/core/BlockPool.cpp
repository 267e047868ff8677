#include "engine/core/BlockPool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VONDREL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define VONDREL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define VONDREL_POISON(block, size) static_cast<void>(0)
#define VONDREL_UNPOISON(block, size) static_cast<void>(0)
#endif

namespace engine {
namespace {

constexpr std::size_t kHeaderBytes = 16;  // keeps the block aligned to max_align_t
constexpr std::uint32_t kSmallestShift = 4;
constexpr std::uint32_t kLargestShift = std::countr_zero(BlockPool::kLargestKept);
static_assert(kLargestShift < 17);
constexpr std::uint32_t kUnpooled = 0;  // a block freed straight back to the heap

// just before each block: its size class (the shift of its size) or kUnpooled and its size
struct alignas(kHeaderBytes) BlockHeader {
    std::uint32_t shift;
    std::size_t size;
};
static_assert(sizeof(BlockHeader) == kHeaderBytes);

BlockHeader* HeaderOf(void* block) {
    return static_cast<BlockHeader*>(block) - 1;
}

std::uint32_t ShiftFor(std::size_t size) {
    return std::max<std::uint32_t>(
        kSmallestShift,
        static_cast<std::uint32_t>(std::bit_width(std::max<std::size_t>(size, 1) - 1)));
}

// a new block of the class of shift, or an unpooled one of size when shift is kUnpooled
void* NewBlock(std::uint32_t shift, std::size_t size) noexcept {
    const std::size_t bytes = shift == kUnpooled ? size : std::size_t{1} << shift;
    void* raw = std::malloc(kHeaderBytes + bytes);
    if (raw == nullptr) {
        return nullptr;
    }
    auto* header = static_cast<BlockHeader*>(raw);
    header->shift = shift;
    header->size = bytes;
    return header + 1;
}

}  // namespace

std::size_t BlockPool::RoundUp(std::size_t size) noexcept {
    return size > kLargestKept ? size : std::size_t{1} << ShiftFor(size);
}

BlockPool::~BlockPool() {
    for (FreeBlock*& head : heads_) {
        while (head != nullptr) {
            FreeBlock* block = head;
            VONDREL_UNPOISON(block, HeaderOf(block)->size);
            head = block->next;
            std::free(HeaderOf(block));
        }
    }
}

BlockPool& BlockPool::Shared() {
    static BlockPool* pool = new BlockPool;
    return *pool;
}

void* BlockPool::TryAllocate(std::size_t size) noexcept {
    if (size > kLargestKept) {
        return NewBlock(kUnpooled, size);
    }
    const std::uint32_t shift = ShiftFor(size);
    {
        const std::lock_guard lock(mutex_);
        if (FreeBlock* block = heads_[shift]) {
            VONDREL_UNPOISON(block, std::size_t{1} << shift);
            heads_[shift] = block->next;
            --kept_;
            return block;
        }
    }
    return NewBlock(shift, size);
}

void* BlockPool::Allocate(std::size_t size) {
    void* block = TryAllocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void BlockPool::Free(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    const BlockHeader* header = HeaderOf(block);
    if (header->shift == kUnpooled) {
        std::free(const_cast<BlockHeader*>(header));
        return;
    }
    const std::lock_guard lock(mutex_);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = heads_[header->shift];
    heads_[header->shift] = freed;
    ++kept_;
    // a stale pointer into a kept block is caught in sanitized builds; the link to the next
    // block stays readable, so the leak checker still sees the list through it
    VONDREL_POISON(freed + 1, header->size - sizeof(FreeBlock));
}

std::size_t BlockPool::SizeOf(const void* block) noexcept {
    return block == nullptr ? 0 : HeaderOf(const_cast<void*>(block))->size;
}

void BlockPool::Keep(std::size_t size, std::size_t count) {
    if (size > kLargestKept) {
        return;
    }
    const std::uint32_t shift = ShiftFor(size);
    std::size_t waiting = 0;
    {
        const std::lock_guard lock(mutex_);
        for (const FreeBlock* b = heads_[shift]; b != nullptr && waiting < count; b = b->next) {
            ++waiting;
        }
    }
    for (; waiting < count; ++waiting) {
        void* block = NewBlock(shift, size);
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        Free(block);
    }
}

std::size_t BlockPool::keptBlocks() {
    const std::lock_guard lock(mutex_);
    return kept_;
}

}  // namespace engine
