/*
 * Wraps the system's engine file layer in a pass-through layer registered under its own name.
 * Opening a file places a ShimFile at the front of the engine-provided buffer and lets the system
 * layer open its own file object right behind it. Every later call on the file is forwarded to
 * that object, except writes and opens that may create: these first ask FileFaults and fail as a
 * full disk or an unopenable file when it refuses. The per-file byte count kept in ShimFile is
 * what FileFaults judges writes against.
 */
#include "platform/data/FaultVfs.h"

#include "platform/core/FileFaults.h"

#include <QFile>
#include <QString>
#include <new>
#include <sqlite3.h>

namespace cw::data::FaultVfs {
namespace {

constexpr char kName[] = "cw-faults";

sqlite3_vfs* systemVfs(sqlite3_vfs* shim) {
    // registered() stores the system layer in pAppData, so every file-system call reaches it from
    // the shim.
    return static_cast<sqlite3_vfs*>(shim->pAppData);
}

// Our part of an open file; the system layer's part follows it in the same allocation.
struct ShimFile {
    // base must stay first: the engine sees the ShimFile through a sqlite3_file pointer and reads
    // pMethods from its start.
    sqlite3_file base;
    sqlite3_file* real;
    QString path;
    // Bytes written successfully through this handle so far; failed writes are not counted.
    qint64 written;
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

int shimClose(sqlite3_file* file) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // The system file's methods are null when its open failed, and then there is nothing to close.
    // The buffer belongs to the engine, so only the destructor is run here, releasing the QString.
    const int rc = shim->real->pMethods ? shim->real->pMethods->xClose(shim->real) : SQLITE_OK;
    shim->~ShimFile();
    return rc;
}

int shimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int shimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // An injected fault refuses the write before any byte reaches the disk, reported as
    // SQLITE_FULL so the engine takes it as a full disk.
    if (!FileFaults::checkWrite(shim->path, shim->written, amount))
        return SQLITE_FULL;
    const int rc = shim->real->pMethods->xWrite(shim->real, buffer, amount, offset);
    if (rc == SQLITE_OK)
        shim->written += amount;
    return rc;
}

int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int shimSync(sqlite3_file* file, int flags) {
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}
int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int shimLock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xLock(realOf(file), level);
}
int shimUnlock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}
int shimCheckReservedLock(sqlite3_file* file, int* reserved) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}
int shimFileControl(sqlite3_file* file, int op, void* arg) {
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}
int shimSectorSize(sqlite3_file* file) {
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}
int shimDeviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
int shimShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, memory);
}
int shimShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* file) {
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}
int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}
int shimFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page) {
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, page);
}
int shimUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

// One table per version of the system layer's methods: the engine calls only what the version
// it is told promises.
sqlite3_io_methods methodsOfVersion(int version) {
    // The table's version follows the system file's. The shared-memory entries are left null below
    // version 2 and the memory-map entries below version 3, so the engine never calls a shim whose
    // forwarding target may be absent.
    return {version,
            shimClose,
            shimRead,
            shimWrite,
            shimTruncate,
            shimSync,
            shimFileSize,
            shimLock,
            shimUnlock,
            shimCheckReservedLock,
            shimFileControl,
            shimSectorSize,
            shimDeviceCharacteristics,
            version >= 2 ? shimShmMap : nullptr,
            version >= 2 ? shimShmLock : nullptr,
            version >= 2 ? shimShmBarrier : nullptr,
            version >= 2 ? shimShmUnmap : nullptr,
            version >= 3 ? shimFetch : nullptr,
            version >= 3 ? shimUnfetch : nullptr};
}

const sqlite3_io_methods* methodsFor(const sqlite3_io_methods* real) {
    static const sqlite3_io_methods versions[] = {methodsOfVersion(1), methodsOfVersion(2),
                                                  methodsOfVersion(3)};
    // Versions outside 1 to 3 are clamped: a system table of version 4 gets the version-3 shim,
    // which forwards only what version 3 defines.
    const int version = real->iVersion < 1 ? 1 : (real->iVersion > 3 ? 3 : real->iVersion);
    return &versions[version - 1];
}

int shimOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Placement new builds the ShimFile in the engine's buffer. szOsFile in registered() makes
    // that buffer big enough for the system file right after it, which is where shim + 1 points.
    auto* shim = new (file) ShimFile{};
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Cleared first so that a failed system open can be told apart afterwards.
    shim->real->pMethods = nullptr;
    shim->path = name ? QFile::decodeName(name) : QString();
    // Only opens that may create a file consult checkCreate; opening an existing file is never
    // refused here.
    if ((flags & SQLITE_OPEN_CREATE) && !FileFaults::checkCreate(shim->path)) {
        shim->~ShimFile();
        return SQLITE_CANTOPEN;
    }
    const int rc = systemVfs(vfs)->xOpen(systemVfs(vfs), name, shim->real, flags, outFlags);
    // When the system layer set no methods, base.pMethods stays null from value-initialization,
    // which keeps the engine from calling xClose, so the QString is destroyed here instead.
    if (shim->real->pMethods)
        shim->base.pMethods = methodsFor(shim->real->pMethods);
    else
        shim->~ShimFile();
    return rc;
}

int shimDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return systemVfs(vfs)->xDelete(systemVfs(vfs), name, syncDir);
}
int shimAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return systemVfs(vfs)->xAccess(systemVfs(vfs), name, flags, result);
}
int shimFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return systemVfs(vfs)->xFullPathname(systemVfs(vfs), name, size, out);
}
void* shimDlOpen(sqlite3_vfs* vfs, const char* name) {
    return systemVfs(vfs)->xDlOpen(systemVfs(vfs), name);
}
void shimDlError(sqlite3_vfs* vfs, int size, char* message) {
    systemVfs(vfs)->xDlError(systemVfs(vfs), size, message);
}
void (*shimDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return systemVfs(vfs)->xDlSym(systemVfs(vfs), handle, symbol);
}
void shimDlClose(sqlite3_vfs* vfs, void* handle) {
    systemVfs(vfs)->xDlClose(systemVfs(vfs), handle);
}
int shimRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return systemVfs(vfs)->xRandomness(systemVfs(vfs), size, out);
}
int shimSleep(sqlite3_vfs* vfs, int microseconds) {
    return systemVfs(vfs)->xSleep(systemVfs(vfs), microseconds);
}
int shimCurrentTime(sqlite3_vfs* vfs, double* now) {
    return systemVfs(vfs)->xCurrentTime(systemVfs(vfs), now);
}
int shimGetLastError(sqlite3_vfs* vfs, int size, char* message) {
    return systemVfs(vfs)->xGetLastError(systemVfs(vfs), size, message);
}
int shimCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return systemVfs(vfs)->xCurrentTimeInt64(systemVfs(vfs), now);
}

// Registers the layer; name() calls it once, when it is first used.
sqlite3_vfs* registered() {
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    // Version 2 is declared, and xCurrentTimeInt64 is forwarded only when the system layer
    // provides it. szOsFile adds the system file's size to ours so that both fit in one
    // allocation.
    static sqlite3_vfs shim = {
        2,
        int(sizeof(ShimFile)) + system->szOsFile,
        system->mxPathname,
        nullptr,
        kName,
        system,
        shimOpen,
        shimDelete,
        shimAccess,
        shimFullPathname,
        shimDlOpen,
        shimDlError,
        shimDlSym,
        shimDlClose,
        shimRandomness,
        shimSleep,
        shimCurrentTime,
        shimGetLastError,
        system->iVersion >= 2 && system->xCurrentTimeInt64 ? shimCurrentTimeInt64 : nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    // The second argument 0 leaves the default layer unchanged; connections reach this one only by
    // naming it.
    sqlite3_vfs_register(&shim, 0);
    return &shim;
}

} // namespace

const char* name() {
    // The function-local static runs registered() once, even when several threads call name()
    // first at the same time.
    static sqlite3_vfs* vfs = registered();
    return vfs->zName;
}

} // namespace cw::data::FaultVfs
