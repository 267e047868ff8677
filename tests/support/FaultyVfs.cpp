/*
 * Puts a layer between SQLite and its default VFS that can act out a full disk or failing reads
 * and writes for files under one folder. Open wraps each real file and marks whether it is
 * affected; the file methods then either refuse or pass the call on to the real file. The faults
 * and the remaining space live in one shared Settings object, which the FaultyVfs methods change
 * while databases are open. Since that state is shared, only one FaultyVfs should exist at a time.
 */
#include "support/FaultyVfs.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>

namespace testing_support {
namespace {

struct Settings {
    sqlite3_vfs* real = nullptr;
    std::string folder;
    // Negative means no limit; otherwise the bytes by which affected files may still grow.
    std::int64_t freeBytes = -1;
    int failReads = 0;
    int failWrites = 0;
    int refused = 0;
    std::mutex mutex;
};

Settings& S() {
    static Settings settings;
    return settings;
}

// SQLite sees only base, which must stay the first member for the casts between sqlite3_file and
// File to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool affected;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}
bool Affected(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->affected;
}

int Refuse(int code) {
    ++S().refused;
    return code;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off) {
    // Failed reads return the code directly and are not counted as refused.
    if (Affected(f) && S().failReads != 0) {
        return S().failReads;
    }
    return Real(f)->pMethods->xRead(Real(f), buf, amt, off);
}
int Write(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
    if (Affected(f)) {
        std::lock_guard lock(S().mutex);
        if (S().failWrites != 0) {
            return Refuse(S().failWrites);
        }
        if (S().freeBytes >= 0) {
            sqlite3_int64 size = 0;
            Real(f)->pMethods->xFileSize(Real(f), &size);
            // Only growth uses space. With 1000 bytes free and a 4096-byte file, rewriting its
            // first 4096 bytes grows it by 0 and passes, while writing 4096 more at offset 4096
            // needs 4096 and gets SQLITE_FULL with nothing deducted.
            const std::int64_t growth = std::max<std::int64_t>(0, off + amt - size);
            if (growth > S().freeBytes) {
                return Refuse(SQLITE_FULL);
            }
            S().freeBytes -= growth;
        }
    }
    return Real(f)->pMethods->xWrite(Real(f), buf, amt, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Affected(f)) {
        std::lock_guard lock(S().mutex);
        if (S().failWrites != 0) {
            return Refuse(S().failWrites);
        }
        sqlite3_int64 before = 0;
        Real(f)->pMethods->xFileSize(Real(f), &before);
        // Shrinking gives space back: cutting 8192 bytes to 4096 frees 4096. Extending a file this
        // way is not charged.
        if (S().freeBytes >= 0 && size < before) {
            S().freeBytes += before - size;
        }
    }
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Affected(f) && S().failWrites != 0) {
        // A sync reports its own error code, whatever code was set for writes.
        return Refuse(SQLITE_IOERR_FSYNC);
    }
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int amt, void** out) {
    *out = nullptr;  // no memory map: every read goes through Read
    (void)f, (void)off, (void)amt;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    (void)f, (void)off, (void)p;
    return SQLITE_OK;
}

// Entries are matched by position, so their order must follow sqlite3_io_methods. Version 3 is
// what tells SQLite that the shared-memory and fetch entries are present.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// The name is null for SQLite's unnamed temporary files, which are never affected.
bool UnderFolder(const char* name) {
    return name != nullptr && std::string(name).rfind(S().folder, 0) == 0;
}

int Open(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    // The real file's object sits in the same allocation, right behind File; szOsFile reserves the
    // room for it.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->affected = UnderFolder(name);
    const int rc = S().real->xOpen(S().real, name, file->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Setting it only when
    // the real file has methods keeps Close from calling through a null table.
    if (file->real->pMethods != nullptr) {
        file->base.pMethods = &kMethods;
    }
    return rc;
}
int Delete(sqlite3_vfs* /*vfs*/, const char* name, int syncDir) {
    if (UnderFolder(name)) {
        std::lock_guard lock(S().mutex);
        // The size has to be read before the delete, while the file still exists.
        struct stat st {};
        if (S().freeBytes >= 0 && ::stat(name, &st) == 0) {
            S().freeBytes += st.st_size;
        }
    }
    return S().real->xDelete(S().real, name, syncDir);
}
int Access(sqlite3_vfs* /*vfs*/, const char* name, int flags, int* out) {
    return S().real->xAccess(S().real, name, flags, out);
}
int FullPathname(sqlite3_vfs* /*vfs*/, const char* name, int n, char* out) {
    return S().real->xFullPathname(S().real, name, n, out);
}
void* DlOpen(sqlite3_vfs* /*vfs*/, const char* name) {
    return S().real->xDlOpen(S().real, name);
}
void DlError(sqlite3_vfs* /*vfs*/, int n, char* out) {
    S().real->xDlError(S().real, n, out);
}
void (*DlSym(sqlite3_vfs* /*vfs*/, void* handle, const char* symbol))(void) {
    return S().real->xDlSym(S().real, handle, symbol);
}
void DlClose(sqlite3_vfs* /*vfs*/, void* handle) {
    S().real->xDlClose(S().real, handle);
}
int Randomness(sqlite3_vfs* /*vfs*/, int n, char* out) {
    return S().real->xRandomness(S().real, n, out);
}
int Sleep(sqlite3_vfs* /*vfs*/, int micro) {
    return S().real->xSleep(S().real, micro);
}
int CurrentTime(sqlite3_vfs* /*vfs*/, double* out) {
    return S().real->xCurrentTime(S().real, out);
}
int GetLastError(sqlite3_vfs* /*vfs*/, int n, char* out) {
    return S().real->xGetLastError(S().real, n, out);
}
int CurrentTimeInt64(sqlite3_vfs* /*vfs*/, sqlite3_int64* out) {
    return S().real->xCurrentTimeInt64(S().real, out);
}

// SQLite keeps a pointer to a registered VFS, so the struct needs static storage.
sqlite3_vfs& Vfs() {
    static sqlite3_vfs vfs{};
    return vfs;
}

}  // namespace

FaultyVfs::FaultyVfs(const std::filesystem::path& folder) {
    Settings& s = S();
    // The default must be looked up before the registration below, or this layer would find itself
    // and forward calls in a loop.
    s.real = sqlite3_vfs_find(nullptr);
    // Made absolute because the names it is compared with are full paths.
    s.folder = std::filesystem::absolute(folder).string();
    s.freeBytes = -1;
    s.failReads = s.failWrites = s.refused = 0;
    sqlite3_vfs& vfs = Vfs();
    vfs = sqlite3_vfs{};
    // Version 2 covers xCurrentTimeInt64 but not the system call entries, which stay null.
    vfs.iVersion = 2;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
    vfs.mxPathname = s.real->mxPathname;
    vfs.zName = "vondrel-faulty";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this the default, so databases opened without naming a VFS go through it.
    sqlite3_vfs_register(&vfs, 1);
}

FaultyVfs::~FaultyVfs() {
    // Registering the real one again makes it the default before this layer is removed.
    sqlite3_vfs_register(S().real, 1);
    sqlite3_vfs_unregister(&Vfs());
}

void FaultyVfs::SetFreeBytes(std::int64_t bytes) {
    std::lock_guard lock(S().mutex);
    S().freeBytes = bytes;
}
void FaultyVfs::FailReads(int sqliteCode) {
    S().failReads = sqliteCode;
}
void FaultyVfs::FailWrites(int sqliteCode) {
    std::lock_guard lock(S().mutex);
    S().failWrites = sqliteCode;
}
// Counts refused writes, truncates and syncs since the last call, then starts again from 0.
int FaultyVfs::TakeRefusedWrites() {
    std::lock_guard lock(S().mutex);
    const int n = S().refused;
    S().refused = 0;
    return n;
}

}  // namespace testing_support
