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
    // The file is the real VFS's own; only its write goes through here first.
    static int Open(sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto& owner = *static_cast<FullDiskVfs*>(self->pAppData);
        const int code = owner.real->xOpen(owner.real, name, file, flags, outFlags);
        if (code != SQLITE_OK || !file->pMethods)
            return code;
        if (!owner.realMethods) {
            owner.realMethods = file->pMethods;
            owner.methods = *file->pMethods;
            owner.methods.xWrite = Write;
        }
        if (file->pMethods == owner.realMethods)
            file->pMethods = &owner.methods;
        return code;
    }
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        FullDiskVfs& owner = *instance();
        if (owner.full) {
            ++owner.failedWrites;
            return SQLITE_FULL;
        }
        return owner.realMethods->xWrite(file, data, amount, offset);
    }
    // The living one, for the file methods (which get no VFS pointer).
    static FullDiskVfs*& instance() {
        static FullDiskVfs* current = nullptr;
        return current;
    }

private:
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    const sqlite3_io_methods* realMethods = nullptr;
    sqlite3_io_methods methods{};
    bool full = false;
    int failedWrites = 0;
};

} // namespace hex::testing
