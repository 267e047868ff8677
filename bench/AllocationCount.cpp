#include "AllocationCount.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>

// glibc's own allocator under the names it exports for programs that replace malloc
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

// plain integers: thread-local storage of this kind needs no constructor and no
// allocation of its own, so it is safe to touch from inside malloc
thread_local std::uint64_t threadAllocations = 0;
thread_local int openWatches = 0;

void Count(std::size_t size) {
    ++threadAllocations;
    if (openWatches > 0) {
        bench::AllocatedWhileWatched(size);
    }
}

}  // namespace

std::uint64_t bench::AllocationCount() {
    return threadAllocations;
}

bench::AllocationWatch::AllocationWatch() : start_(threadAllocations) {
    ++openWatches;
}

bench::AllocationWatch::~AllocationWatch() {
    --openWatches;
}

std::uint64_t bench::AllocationWatch::count() const {
    return threadAllocations - start_;
}

// the breakpoint's place: kept out of line and not folded into its caller
__attribute__((noinline)) void bench::AllocatedWhileWatched(std::uint64_t size) {
    asm volatile("" : : "r"(size) : "memory");
}

extern "C" {

void* malloc(std::size_t size) noexcept {
    Count(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    Count(count * size);
    return __libc_calloc(count, size);
}

// a realloc is counted as an allocation whenever it asks for memory (it may move the block)
void* realloc(void* p, std::size_t size) noexcept {
    if (size != 0) {
        Count(size);
    }
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Count(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Count(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    Count(size);
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    Count(size);
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
    Count(size);
    return __libc_pvalloc(size);
}

}  // extern "C"
