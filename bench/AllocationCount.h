#pragma once
// Heap allocations made by the benchmark program so far: operator new is
// replaced in this program only (AllocationCount.cpp) and counts every call.

#include <cstdint>

namespace bench {

/// Allocations through operator new since the program started.
std::uint64_t AllocationCount();

}  // namespace bench
