#pragma once
// Small blocks kept for reuse: a freed block goes to the free list of its size class
// and comes back at the next allocation of that class, so what a frame starts and
// ends again (a tween, a routine's frame, a save's SQLite buffers) costs no heap
// allocation once its sizes have been seen. Thread-safe; nothing goes back to the heap.

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {

class BlockPool {
public:
    /// Blocks up to this size are kept (powers of two from 16); larger ones go back to the
    /// heap when freed.
    static constexpr std::size_t kLargestKept = 64 * 1024;

    BlockPool() = default;
    /// Gives the kept blocks back to the heap (not the ones still out).
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// The pool of tweens and routines; never destroyed (blocks may come back after exit).
    static BlockPool& Shared();

    /// A block of at least size bytes, aligned for any type; throws std::bad_alloc.
    void* Allocate(std::size_t size);
    /// As Allocate, nullptr where the heap has no memory.
    void* TryAllocate(std::size_t size) noexcept;
    /// Takes back a block from this pool's Allocate; nullptr is ignored.
    void Free(void* block) noexcept;
    /// The bytes a block from Allocate can hold (its size class).
    static std::size_t SizeOf(const void* block) noexcept;
    /// The size Allocate gives for a request of size.
    static std::size_t RoundUp(std::size_t size) noexcept;
    /// Makes sure count blocks of size's class wait on the free list (a ride start's peaks).
    void Keep(std::size_t size, std::size_t count);
    /// Blocks on the free lists.
    std::size_t keptBlocks();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = 17;  // shifts 0..16, the used ones from 4

    std::mutex mutex_;
    std::array<FreeBlock*, kClasses> heads_{};
    std::size_t kept_ = 0;
};

/// An allocator of the shared pool for the standard library's containers and
/// std::allocate_shared.
template <class T>
struct BlockPoolAllocator {
    using value_type = T;
    BlockPoolAllocator() = default;
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(BlockPool::Shared().Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { BlockPool::Shared().Free(p); }
    template <class U>
    bool operator==(const BlockPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
