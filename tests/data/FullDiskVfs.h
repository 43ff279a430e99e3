#pragma once

#include <sqlite3.h>

namespace hex::testing {

// SQLite's default VFS with a switch: while the disk is full every write of a database or
// its log fails with SQLITE_FULL, as on a full file system; reads, locks and syncs work.
// While it lives it is the default VFS.
class FullDiskVfs {
public:
    FullDiskVfs() {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "hexmosaic-full-disk";
        vfs.pAppData = this;
        vfs.xOpen = Open;
        sqlite3_vfs_register(&vfs, 1);
        instance() = this;
    }
    ~FullDiskVfs() {
        instance() = nullptr;
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool value) { full = value; }
    int FailedWrites() const { return failedWrites; }

private:
    // The file is the real VFS's own; only its write goes through here first. Files of
    // different kinds (database, log) have method tables of their own.
    static int Open(sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto& owner = *static_cast<FullDiskVfs*>(self->pAppData);
        const int code = owner.real->xOpen(owner.real, name, file, flags, outFlags);
        if (code != SQLITE_OK || !file->pMethods)
            return code;
        for (Methods& kind : owner.kinds) {
            if (!kind.real) {
                kind.real = file->pMethods;
                kind.wrapped = *file->pMethods;
                kind.wrapped.xWrite = Write;
            }
            if (kind.real == file->pMethods) {
                file->pMethods = &kind.wrapped;
                break;
            }
        }
        return code;
    }
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        FullDiskVfs& owner = *instance();
        if (owner.full) {
            ++owner.failedWrites;
            return SQLITE_FULL;
        }
        for (const Methods& kind : owner.kinds)
            if (&kind.wrapped == file->pMethods)
                return kind.real->xWrite(file, data, amount, offset);
        return SQLITE_IOERR_WRITE;
    }
    // The living one, for the file methods (which get no VFS pointer).
    static FullDiskVfs*& instance() {
        static FullDiskVfs* current = nullptr;
        return current;
    }

private:
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    struct Methods {
        const sqlite3_io_methods* real = nullptr;
        sqlite3_io_methods wrapped{};
    };
    Methods kinds[4];
    bool full = false;
    int failedWrites = 0;
};

} // namespace hex::testing
