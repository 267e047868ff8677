#include "engine/core/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "engine/core/BlockPool.h"

namespace engine {
namespace {

// never destroyed: SQLite may free after static destructors have run
BlockPool& Pool() {
    static BlockPool* pool = new BlockPool;
    return *pool;
}

// a record's own bytes beside its text: the header and the key column
constexpr std::size_t kRecordHeaderBytes = 64;

void* Malloc(int size) {
    return Pool().TryAllocate(static_cast<std::size_t>(size));
}

void Free(void* block) {
    Pool().Free(block);
}

void* Realloc(void* block, int size) {
    const auto wanted = static_cast<std::size_t>(size);
    const std::size_t held = BlockPool::SizeOf(block);
    if (held >= wanted && BlockPool::RoundUp(wanted) == held) {
        return block;  // the same size class
    }
    void* moved = Pool().TryAllocate(wanted);
    if (moved == nullptr) {
        return nullptr;  // SQLite keeps the old block
    }
    std::memcpy(moved, block, std::min(held, wanted));
    Pool().Free(block);
    return moved;
}

int Size(void* block) {
    return static_cast<int>(BlockPool::SizeOf(block));
}

int Roundup(int size) {
    return static_cast<int>(BlockPool::RoundUp(static_cast<std::size_t>(size)));
}

int Init(void*) {
    return SQLITE_OK;
}

void Shutdown(void*) {}

const bool kInstalled = [] {
    static const sqlite3_mem_methods methods{Malloc,  Free, Realloc,  Size,
                                             Roundup, Init, Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}();

}  // namespace

bool SqliteMemory::installed() {
    return kInstalled;
}

std::size_t SqliteMemory::keptBlocks() {
    return Pool().keptBlocks();
}

void SqliteMemory::KeepRoomForRecord(std::size_t bytes) {
    if (kInstalled) {
        Pool().Keep(bytes + kRecordHeaderBytes, 1);
    }
}

}  // namespace engine
