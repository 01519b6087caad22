/*
 * Puts a wrapper around SQLite's default file system in its place and passes file operations on to
 * the real one, refusing only writes that end past the limit. Opening a file lays a small header
 * in front of the real file object, and the forwarding methods find the real file through that
 * header. Connections opened through the wrapper must be closed before it is destroyed, because
 * the file system they use is a member of this object.
 */
#pragma once

#include <QString>

#include <sqlite3.h>
#include <string>

// While it lives, every connection opened afterwards writes through SQLite's own file system
// except that the file at `path`, or every file in the folder `path`, answers as a full disk does
// once it would grow past `limit` bytes: the disk is full for those files alone, whoever writes
// them.
class FullDisk {
public:
    FullDisk(const QString& path, qint64 limit) : m_path(path.toStdString()), m_limit(limit) {
        m_real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real system's entries for work outside open files, such as deleting;
        // only opening is replaced.
        m_vfs = *m_real;
        m_vfs.zName = "pelmora-full-disk";
        // SQLite allocates this many bytes for each open file: the header, then the real system's
        // own file object.
        m_vfs.szOsFile = int(sizeof(File)) + m_real->szOsFile;
        // xOpen is a plain function pointer, so open() finds its way back to this object through
        // here.
        m_vfs.pAppData = this;
        m_vfs.xOpen = &FullDisk::open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&m_vfs);
        // Registering a known system again only makes it the default once more.
        sqlite3_vfs_register(m_real, 1);
    }
    // SQLite holds the address of m_vfs, which in turn holds this object's, so neither may move.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct File {
        // Must stay the first member: SQLite knows only this part, and of() casts its address back
        // to the whole header.
        sqlite3_file base;
        sqlite3_file* real;
        sqlite3_int64 limit; // negative: no limit
    };
    static File* of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FullDisk*>(vfs->pAppData);
        File* limited = of(file);
        limited->real = reinterpret_cast<sqlite3_file*>(limited + 1);
        // SQLite passes a null name for some temporary files; those get no limit.
        limited->limit = name && self->covers(name) ? self->m_limit : -1;
        const int status = self->m_real->xOpen(self->m_real, name, limited->real, flags, outFlags);
        // SQLite closes a file whose methods are set even when opening it failed, so they are set
        // only if the real system set its own.
        limited->base.pMethods = limited->real->pMethods ? &methods() : nullptr;
        return status;
    }

    static const sqlite3_io_methods& methods() {
        static const sqlite3_io_methods forwarded = [] {
            sqlite3_io_methods m{};
            // Version 3 announces the shared memory and fetch methods too. They are forwarded
            // without a check, so the real file must have them.
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) { return of(f)->real->pMethods->xClose(of(f)->real); };
            m.xRead = [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
                return of(f)->real->pMethods->xRead(of(f)->real, out, amount, offset);
            };
            m.xWrite = [](sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
                // The end of the write counts, not its size: with a limit of 8192, 4096 bytes at
                // offset 4096 still fit, while the same at 8192 are refused. Rewriting what lies
                // below the limit goes on working.
                if (of(f)->limit >= 0 && offset + amount > of(f)->limit)
                    return SQLITE_FULL;
                return of(f)->real->pMethods->xWrite(of(f)->real, in, amount, offset);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return of(f)->real->pMethods->xTruncate(of(f)->real, size);
            };
            m.xSync = [](sqlite3_file* f, int flags) {
                return of(f)->real->pMethods->xSync(of(f)->real, flags);
            };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return of(f)->real->pMethods->xFileSize(of(f)->real, size);
            };
            m.xLock = [](sqlite3_file* f, int lock) {
                return of(f)->real->pMethods->xLock(of(f)->real, lock);
            };
            m.xUnlock = [](sqlite3_file* f, int lock) {
                return of(f)->real->pMethods->xUnlock(of(f)->real, lock);
            };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return of(f)->real->pMethods->xCheckReservedLock(of(f)->real, out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return of(f)->real->pMethods->xFileControl(of(f)->real, op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return of(f)->real->pMethods->xSectorSize(of(f)->real); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return of(f)->real->pMethods->xDeviceCharacteristics(of(f)->real);
            };
            m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return of(f)->real->pMethods->xShmMap(of(f)->real, region, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return of(f)->real->pMethods->xShmLock(of(f)->real, offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { of(f)->real->pMethods->xShmBarrier(of(f)->real); };
            m.xShmUnmap = [](sqlite3_file* f, int remove) {
                return of(f)->real->pMethods->xShmUnmap(of(f)->real, remove);
            };
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return of(f)->real->pMethods->xFetch(of(f)->real, offset, amount, out);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
                return of(f)->real->pMethods->xUnfetch(of(f)->real, offset, page);
            };
            return m;
        }();
        return forwarded;
    }

    // The added slash keeps neighbours out: for the path /tmp/a, /tmp/a/x.db is covered, but
    // /tmp/ab and /tmp/a-wal are not.
    bool covers(const std::string& name) const { return name == m_path || name.rfind(m_path + '/', 0) == 0; }

    std::string m_path;
    qint64 m_limit;
    sqlite3_vfs* m_real = nullptr;
    sqlite3_vfs m_vfs{};
};
