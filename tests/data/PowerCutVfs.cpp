/*
 * Wraps SQLite's default VFS so that each open file queues its writes and truncations in memory
 * and replays them into the real file at a sync, or at a close with the power on. SQLite calls
 * plain function pointers, so the file methods find the current PowerCutVfs through a global, and
 * it decides in Event() whether a write or sync is the cut. A cut empties the queue of every open
 * file, after which reads, writes, syncs and opens return errors. This shared state allows one
 * PowerCutVfs at a time, and its files must be closed before it is destroyed, because closing
 * still asks it about the power.
 */
#include "PowerCutVfs.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace hex::testing {

namespace {

// Entries stay in call order, since a later write may overlap an earlier one or extend a file that
// was just truncated. Replay and reads both go from front to back.
struct Pending {
    sqlite3_int64 offset;
    std::string bytes;  // a write
    sqlite3_int64 size; // a truncation when bytes is empty and size >= 0
};

// SQLite allocates this as raw memory and passes it around as a sqlite3_file, so base must stay
// the first member and no constructor runs. That is why the queue is a pointer, created in Open
// and freed in Close. The real file's own object lies directly behind this one in the same
// allocation.
struct CutFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::vector<Pending>* pending;
};

PowerCutVfs* gOwner = nullptr;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
// Lets a cut reach the queues of all files, not just the one whose call triggered it.
std::set<CutFile*> gOpen;

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<CutFile*>(file)->real;
}
std::vector<Pending>& PendingOf(sqlite3_file* file) {
    return *reinterpret_cast<CutFile*>(file)->pending;
}

int RealSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

// The size the file has with its unsynced changes.
sqlite3_int64 LogicalSize(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    RealSize(file, &size);
    // Starts from the real size and follows the queue. With 4096 bytes on disk, a queued write of
    // 4096 bytes at offset 4096 gives 8192, and a truncation to 0 after it gives 0.
    for (const Pending& p : PendingOf(file)) {
        if (p.bytes.empty())
            size = p.size;
        else
            size = std::max<sqlite3_int64>(size,
                                           p.offset + static_cast<sqlite3_int64>(p.bytes.size()));
    }
    return size;
}

int ApplyPending(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    // A failure returns with the queue still whole. Replaying it from the front later is harmless,
    // because each entry carries an absolute offset or size.
    for (const Pending& p : PendingOf(file)) {
        int code = p.bytes.empty()
                       ? real->pMethods->xTruncate(real, p.size)
                       : real->pMethods->xWrite(real, p.bytes.data(),
                                                static_cast<int>(p.bytes.size()), p.offset);
        if (code != SQLITE_OK)
            return code;
    }
    PendingOf(file).clear();
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    // A file closed while the power is on reaches the disk eventually.
    if (!gOwner->IsOff())
        ApplyPending(file);
    auto* cut = reinterpret_cast<CutFile*>(file);
    // Taken out of the set before its queue is freed, or a later cut would clear freed memory.
    gOpen.erase(cut);
    delete cut->pending;
    int code = cut->real->pMethods ? cut->real->pMethods->xClose(cut->real) : SQLITE_OK;
    return code;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (gOwner->IsOff())
        return SQLITE_IOERR_READ;
    auto* out = static_cast<char*>(buffer);
    std::memset(out, 0, static_cast<std::size_t>(amount));
    int code = Real(file)->pMethods->xRead(Real(file), out, amount, offset);
    // A short read of the real file is not final, because queued writes may supply the missing
    // bytes.
    if (code != SQLITE_OK && code != SQLITE_IOERR_SHORT_READ)
        return code;
    const sqlite3_int64 end = offset + amount;
    for (const Pending& p : PendingOf(file)) {
        // A truncation blanks what lies past the new end. Reading 500 bytes at offset 1000 after a
        // truncation to 1200 clears 300 bytes from out + 200; after one to 800 it clears all 500.
        if (p.bytes.empty()) {
            if (p.size < end)
                std::memset(out + std::max<sqlite3_int64>(p.size - offset, 0), 0,
                            static_cast<std::size_t>(end - std::max(p.size, offset)));
            continue;
        }
        // The part of the write that falls inside the read. Reading 100 to 200 over a write of 150
        // to 250 gives 150 to 200, so the write's first 50 bytes go to out + 50.
        const sqlite3_int64 from = std::max(offset, p.offset);
        const sqlite3_int64 to =
            std::min(end, p.offset + static_cast<sqlite3_int64>(p.bytes.size()));
        if (from < to)
            std::memcpy(out + (from - offset), p.bytes.data() + (from - p.offset),
                        static_cast<std::size_t>(to - from));
    }
    // Judged by the size with queued changes. The bytes past the end are zero by now, as SQLite
    // expects of a short read.
    return LogicalSize(file) < end ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (gOwner->IsOff())
        return SQLITE_IOERR_WRITE;
    const char* bytes = static_cast<const char*>(buffer);
    // When this is the cut, Event() has already emptied the queues, so a torn prefix goes straight
    // to the real file without the unsynced writes before it. The prefix is at most amount - 1
    // bytes, so the write does not land whole.
    if (gOwner->Event()) {
        if (gOwner->TearsOnCut()) {
            int part = std::uniform_int_distribution<int>(0, amount - 1)(gOwner->Random());
            if (part > 0)
                Real(file)->pMethods->xWrite(Real(file), bytes, part, offset);
        }
        return SQLITE_IOERR_WRITE;
    }
    // The bytes are copied because SQLite may reuse its buffer once the call returns.
    PendingOf(file).push_back({offset, std::string(bytes, static_cast<std::size_t>(amount)), -1});
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (gOwner->IsOff())
        return SQLITE_IOERR_TRUNCATE;
    // Queued without calling Event(), so truncations do not use up the countdown.
    PendingOf(file).push_back({0, std::string(), size});
    return SQLITE_OK;
}

int Sync(sqlite3_file* file, int) {
    // A cut at a sync loses the whole queue: Event() clears it and nothing is applied.
    if (gOwner->IsOff() || gOwner->Event())
        return SQLITE_IOERR_FSYNC;
    // What is applied here is what survives a later cut; the real disk need not be synced
    // for that, which keeps a thousand cuts fast.
    return ApplyPending(file);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (gOwner->IsOff())
        return SQLITE_IOERR_FSTAT;
    *size = LogicalSize(file);
    return SQLITE_OK;
}

// Locking does not look at the power, so a connection closing after the cut can still release its
// locks on the real file.
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    // Size hints would grow the real file behind the unsynced view.
    if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE)
        return SQLITE_NOTFOUND;
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (gOwner->IsOff())
        return SQLITE_IOERR_SHMMAP;
    // The shared memory is passed through without queueing. It holds the index of the write-ahead
    // log, which SQLite can rebuild from the log itself.
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Version 2: no memory-mapped reads, which would bypass the unsynced view.
const sqlite3_io_methods kMethods = {2,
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
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* cut = reinterpret_cast<CutFile*>(file);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
    // queue exists.
    cut->base.pMethods = nullptr;
    if (gOwner->IsOff())
        return SQLITE_CANTOPEN;
    cut->real = reinterpret_cast<sqlite3_file*>(cut + 1);
    int code = gReal->xOpen(gReal, name, cut->real, flags, outFlags);
    if (code != SQLITE_OK)
        return code;
    cut->pending = new std::vector<Pending>();
    cut->base.pMethods = &kMethods;
    gOpen.insert(cut);
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (gOwner->IsOff())
        return SQLITE_IOERR_DELETE;
    // A deletion takes effect at once and is not counted as an event, so a later cut does not
    // bring the file back.
    return gReal->xDelete(gReal, name, syncDir);
}
// From here on the calls are forwarded whatever the power state. They pass gReal in place of the
// VFS they were given, because the real methods may look up their own data in it.
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return gReal->xDlOpen(gReal, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    gReal->xDlError(gReal, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return gReal->xDlSym(gReal, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    gReal->xDlClose(gReal, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return gReal->xRandomness(gReal, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return gReal->xSleep(gReal, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return gReal->xGetLastError(gReal, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

} // namespace

PowerCutVfs::PowerCutVfs(std::uint32_t seed) : random(seed) {
    gOwner = this;
    // Looked up before the registration below, which would otherwise make this VFS find itself.
    gReal = sqlite3_vfs_find(nullptr);
    // The structure is global and reused by each PowerCutVfs, so values from the last registration
    // are cleared.
    gVfs = sqlite3_vfs{};
    // xCurrentTimeInt64 belongs to version 2 of the structure, so SQLite would ignore it in
    // version 1.
    gVfs.iVersion = 2;
    // Room for both objects in one allocation; Open places the real one right after the CutFile.
    gVfs.szOsFile = static_cast<int>(sizeof(CutFile)) + gReal->szOsFile;
    gVfs.mxPathname = gReal->mxPathname;
    gVfs.zName = "powercut";
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&gVfs, 1);
}

PowerCutVfs::~PowerCutVfs() {
    // The real VFS becomes the default again before gOwner is cleared, so new connections no
    // longer reach the functions that depend on it.
    sqlite3_vfs_unregister(&gVfs);
    sqlite3_vfs_register(gReal, 1);
    gOwner = nullptr;
}

void PowerCutVfs::Arm(int count, bool tearWrite) {
    eventsLeft = count;
    tear = tearWrite;
}

bool PowerCutVfs::Event() {
    ++events;
    // A negative count means not armed, so events are counted but cause no cut.
    if (eventsLeft < 0 || off)
        return false;
    // Tests the count before lowering it. After Arm(2, ...) two events pass, leaving 1 and then 0,
    // and the third is the cut.
    if (eventsLeft-- > 0)
        return false;
    DropEverythingUnsynced();
    return true;
}

void PowerCutVfs::CutNow() {
    if (!off)
        DropEverythingUnsynced();
}

void PowerCutVfs::DropEverythingUnsynced() {
    off = true;
    eventsLeft = -1;
    // Just the queues are emptied. SQLite still holds the files, and Close frees them later.
    for (CutFile* file : gOpen)
        file->pending->clear();
}

} // namespace hex::testing
