#pragma once
// Heap allocations made on the calling thread: this program replaces malloc, calloc,
// realloc and the aligned allocators (AllocationCount.cpp), so operator new, the
// standard library and every shared library (HarfBuzz, OpenAL, Bullet) are counted.
// Threads of their own (the audio mixer) count for themselves, not for the frame.
//
// To see where a frame allocates: run the benchmark under gdb with
// `break bench::AllocatedWhileWatched` and `commands` / `bt` / `continue` / `end`.

#include <cstdint>

namespace bench {

/// Allocations made on this thread since it started.
std::uint64_t AllocationCount();

/// Counts the allocations made on this thread while it lives, and calls
/// AllocatedWhileWatched for each of them (a place for a breakpoint).
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    std::uint64_t count() const;

private:
    std::uint64_t start_;
};

/// Called for every allocation inside an AllocationWatch; does nothing.
void AllocatedWhileWatched(std::uint64_t size);

}  // namespace bench
